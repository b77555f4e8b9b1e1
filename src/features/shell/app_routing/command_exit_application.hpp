#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline features {

/// Asks whether to leave the game, and quits when the player says so.
class ICommandExitApplication {
public:
    virtual ~ICommandExitApplication() = default;
    /// Ends once the player has answered.
    virtual Task<> Invoke() = 0;
};

/// Binds the button command `CommandExitApplication`, which asks before it quits, also as an
/// `ICommandExitApplication`, and for it alone the configuration of the dialog that asks.
class InstallerNavigationUi : public FeatureInstaller<InstallerNavigationUi, Resource> {
public:
    explicit InstallerNavigationUi(Resource configViewModelDialogConfirmExit)
        : _configViewModelDialogConfirmExit(std::move(configViewModelDialogConfirmExit)) {}

    void InstallBindings(Container& container);

private:
    Resource _configViewModelDialogConfirmExit;
};

}  // namespace jigsaw::inline features
