#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Makes the game screen's bars targets of the puzzle's pointer input, so that a touch on one never reaches
/// the pieces of a zoomed board beneath it.
struct InstallerSystemsGameAppbar : FeatureInstaller<InstallerSystemsGameAppbar> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
