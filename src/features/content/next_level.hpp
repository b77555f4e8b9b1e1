// Which level the final screen offers next: a daily puzzle after a daily one, and otherwise a fresh free
// level that shares a tag with the one just finished.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/installer.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyContentPoolNextLevel {
    static constexpr auto PoolNextLevelsFreeNoState = "PoolNextLevelsFreeNoState";
    /// Every pool of this feature.
    static constexpr std::array<std::string_view, 1> Keys = {PoolNextLevelsFreeNoState};
};

struct ConfigContentNextLevel {
    /// How many of the levels offered last are not offered again.
    int maxLevelsStored = 0;
};

class IServiceContentNextLevel {
public:
    virtual ~IServiceContentNextLevel() = default;

    /// Nothing when no level fits; the final screen then goes back to the main scene.
    virtual std::optional<std::string> GetNextLevelId(const ModelLevel& level) = 0;
};

/// What the levels' content gives this feature.
struct InstallerOptionsLevelsContentNextLevel {
    ConfigContentNextLevel configContentNextLevel;
};

struct InstallerLevelsContentNextLevel
    : FeatureInstaller<InstallerLevelsContentNextLevel, InstallerOptionsLevelsContentNextLevel> {
    void InstallBindings(Container& container, InstallerOptionsLevelsContentNextLevel options);
};

}  // namespace jigsaw::inline features
