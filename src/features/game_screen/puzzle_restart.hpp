// Starting the running puzzle over: its saved board and progress are cleared, and the scene's graph opens
// the level's start screen.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Sent into the puzzle's world once the player confirmed the restart.
struct RequestPuzzleRestart {};

struct InstallerSystemsGamePuzzleRestart : FeatureInstaller<InstallerSystemsGamePuzzleRestart> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
