#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Turns a finger's drag of a piece into a position on the board.
struct InstallerSystemsAssemblyFireDrag : FeatureInstaller<InstallerSystemsAssemblyFireDrag> {
    void InstallBindings(Container& container);
};

/// Makes the piece's whole group follow that position.
struct InstallerSystemsDragGroup : FeatureInstaller<InstallerSystemsDragGroup> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
