#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline app {

/// Has the container inject the assets that config/asset_inject lists, and keeps them loaded.
/// Each must be an `Owner`.
struct InstallerAssetInject : FeatureInstaller<InstallerAssetInject> {
    void InstallBindings(Container& container);
    /// Queues each configured asset to be filled when the container has installed its bindings.
    static void BindServices(Container& container);
};

}  // namespace jigsaw::inline app
