/*
 * Binds the navigation services into the container, along with two helpers that live only here.
 * One lets a widget navigate back; the other listens for scene changes and clears what was kept
 * for the old screens. The helpers hold references to the services they are given, so those
 * services have to outlive them.
 */
#include "ui/installer_app_routing.hpp"

#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "events/bus/event_bus.hpp"
#include "ui/navigation/scene_graph.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_navigation_internal.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline ui {
namespace {

// Ignores everything the widget hands it, the cancellation token included, so cancelling that
// token does not reach the navigation. The navigation's own task is returned, which lets the
// caller wait for its end.
class CommandNavigateBack final : public ICommandActionWidget {
public:
    explicit CommandNavigateBack(IServiceNavigation& serviceNavigation)
        : _serviceNavigation(serviceNavigation) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return _serviceNavigation.NavigateBack();
    }

private:
    IServiceNavigation& _serviceNavigation;
};

/// A new scene has other screens, so what the builder and the pools have kept for the old ones goes.
class ControllerResourcesCleanup final : public Owner, public IInitializable {
public:
    ControllerResourcesCleanup(IEventBus& eventBus, IBuilderViewModelWidget& builderViewModelWidget)
        : _eventBus(eventBus), _builderViewModelWidget(builderViewModelWidget) {}

    void Initialize() override {
        // Until this has run, scene changes clear nothing, which is why the class is bound as
        // `IInitializable` below.
        _eventBus.Register<EventSceneChanged>({this, &ControllerResourcesCleanup::OnSceneChanged});
    }

private:
    void OnSceneChanged(const EventSceneChanged&) {
        WindowSystemResources::Current().DeleteAll(&_builderViewModelWidget);
        PoolInternalBase::ClearCaches();
    }

    IEventBus& _eventBus;
    IBuilderViewModelWidget& _builderViewModelWidget;
};

}  // namespace

void InstallerAppRoutingCore::InstallBindings(Container& container) {
    InstallerSceneLoad::Install(container, _options.configAppRoutingScenes);
    container.Bind<ExecutorGraphStates>().As<IExecutorGraphStates>();
    // Only `ServiceNavigation` is given the internal service; other classes have to go through
    // `IServiceNavigation`.
    container.Bind<ServiceNavigationInternal>().As<IServiceNavigationInternal>().OnlyFor<ServiceNavigation>();
    container.Bind<ServiceNavigation>().As<IServiceNavigation>();
    container.Bind<CommandNavigateBack>();
    container.Bind<ControllerResourcesCleanup>().As<IInitializable>();
}

}  // namespace jigsaw::inline ui
