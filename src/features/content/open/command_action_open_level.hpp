// What a level card does when it is pressed, wherever it stands.
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Binds `CommandActionOpenLevel`, the action of every level card.
struct InstallerOpenLevel : FeatureInstaller<InstallerOpenLevel> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
