#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Sets `SignalPuzzleComplete` on the level, in the frame after the last join.
struct InstallerSystemsPuzzleComplete : FeatureInstaller<InstallerSystemsPuzzleComplete> {
    void InstallBindings(Container& container);
};

/// Switches the scene's graph to its completion state in the frame of the signal, after the level's events.
struct InstallerSystemsPuzzleCompleteSceneState : FeatureInstaller<InstallerSystemsPuzzleCompleteSceneState> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
