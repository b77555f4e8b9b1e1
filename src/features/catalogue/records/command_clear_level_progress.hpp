#pragma once

#include <string_view>

#include "engine/di/installer.hpp"
#include "levels/options_setup_puzzle.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class ICommandClearLevelProgress {
public:
    virtual ~ICommandClearLevelProgress() = default;

    /// Starts one set-up of a level over: its saved board and its run go, and a hidden level shows again.
    /// A level that was completed stays so.
    virtual void ClearStatePuzzleInProgress(std::string_view levelId, const OptionsSetupPuzzle& options) = 0;
};

struct InstallerLevelProgressClear : FeatureInstaller<InstallerLevelProgressClear> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
