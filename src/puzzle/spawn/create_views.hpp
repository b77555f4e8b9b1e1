#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Gives each piece its image and a view that takes touches, for as long as the world lives.
struct InstallerSystemsPuzzleView : FeatureInstaller<InstallerSystemsPuzzleView> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
