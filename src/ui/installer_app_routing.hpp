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
class InstallerAppRoutingCore
    : public FeatureInstaller<InstallerAppRoutingCore, const OptionsInstallerAppRoutingCore&> {
public:
    explicit InstallerAppRoutingCore(const OptionsInstallerAppRoutingCore& options) : _options(options) {}

    void InstallBindings(Container& container);

private:
    OptionsInstallerAppRoutingCore _options;
};

}  // namespace jigsaw::inline ui
