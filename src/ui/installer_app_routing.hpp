#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline ui {

struct OptionsInstallerAppRoutingCore {
    /// The scenes that can be loaded, by key.
    Resource configAppRoutingScenes;
};

/// Navigation between windows and between scenes, and the button command `CommandNavigateBack`.
struct InstallerAppRoutingCore
    : FeatureInstaller<InstallerAppRoutingCore, const OptionsInstallerAppRoutingCore&> {
    void InstallBindings(Container& container, const OptionsInstallerAppRoutingCore& options);
};

}  // namespace jigsaw::inline ui
