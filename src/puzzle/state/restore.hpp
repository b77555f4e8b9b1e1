// Bringing a saved puzzle back when its world starts.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Counts the opening, lays the saved values over the fresh pieces, and starts the clock.
struct InstallerSystemsPuzzleStateInitialization
    : FeatureInstaller<InstallerSystemsPuzzleStateInitialization> {
    void InstallBindings(Container& container);
};

/// Stacks the pieces as they were saved. It needs the groups.
struct InstallerSystemsPuzzleStateSaveGroupsSort
    : FeatureInstaller<InstallerSystemsPuzzleStateSaveGroupsSort> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
