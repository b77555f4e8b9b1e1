// The debug panel's saved toggles for the game screen: their key, their service and their checkboxes.
#pragma once

#include "engine/di/installer.hpp"
#include "puzzle/pieces/service_cheat_game.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyCheatGame {
    static constexpr auto StateCheatGame = "StateCheatGame";
};

struct InstallerCheatGame : FeatureInstaller<InstallerCheatGame> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
