// The pictures that stay blocked in the file cache are those of the levels on the player's lists.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The step that releases the pictures that their levels no longer need. It must come before the cleaning.
struct InstallerInitializableTextureLevel : FeatureInstaller<InstallerInitializableTextureLevel> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
