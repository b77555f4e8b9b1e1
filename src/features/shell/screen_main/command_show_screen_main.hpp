#pragma once

#include "app/startup/initializable_context.hpp"
#include "engine/core/handle.hpp"
#include "engine/di/installer.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline ui {
class IServiceSceneLoad;
}

namespace jigsaw::inline features {

/// Buttons name it as `CommandShowScreenMain`, and graphs as `ActionShowLastScreen`.
class ICommandShowScreenMain {
public:
    virtual ~ICommandShowScreenMain() = default;

    /// Opens the main screen where the player left it, with the tag screen if that was open. If it has the
    /// focus already, it turns to the home page. The context may be null.
    virtual Task<Handle<WindowWidgets>> Invoke(ContextPtr context = nullptr) = 0;
};

/// Shows nothing when the game scene has taken over meanwhile.
class InitializableShowScreenMain final : public Owner, public IInitializableContext {
public:
    InitializableShowScreenMain(ICommandShowScreenMain& command, IServiceSceneLoad& serviceSceneLoad)
        : _command(command), _serviceSceneLoad(serviceSceneLoad) {}

    Task<> InitializeContext() override;

private:
    ICommandShowScreenMain& _command;
    IServiceSceneLoad& _serviceSceneLoad;
};

/// Binds it, the last page, and `ICommandShowSceneMain`.
struct InstallerCommandShowScreenMain : FeatureInstaller<InstallerCommandShowScreenMain> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
