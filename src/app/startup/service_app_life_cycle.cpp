/*
 * Carries the engine's pause, focus and quit signals to the game in a fixed order: an event on the
 * bus, then the listeners, then the finalizers. The controller holds the three subscriptions that
 * feed the service, and the installer binds both. Listeners and finalizers are called directly,
 * one after another, so a finalizer sees whatever the listeners have changed by the time they
 * return.
 */
#include "app/startup/service_app_life_cycle.hpp"

#include "engine/core/log.hpp"
#include "engine/host/application.hpp"
#include "events/bus/events_app.hpp"
#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline app {
namespace {

// The argument types are deduced both from the notice's signature and from the values given, and
// the two must agree: a notice that takes a reference would not compile here.
template <class Receiver, class... Arguments>
void TellEach(const std::vector<Receiver*>& receivers, void (Receiver::*notice)(Arguments...),
              Arguments... arguments) {
    // The guard is around the single call and not the loop, so a receiver that throws does not
    // keep the next one from its turn. The arguments are not moved, because every receiver needs
    // them.
    for (Receiver* receiver : receivers) Guarded([&] { (receiver->*notice)(arguments...); });
}

}  // namespace

ServiceAppLifeCycle::ServiceAppLifeCycle(std::vector<IListenerAppPause*> listenersAppPause,
                                         std::vector<IListenerAppFocus*> listenersAppFocus,
                                         std::vector<IListenerAppQuit*> listenersAppQuit,
                                         std::vector<IFinalizerAppPause*> finalizersAppPause,
                                         std::vector<IFinalizerAppFocus*> finalizersAppFocus,
                                         std::vector<IFinalizerAppQuit*> finalizersAppQuit,
                                         IEventBus& eventBus)
    : _listenersAppPause(std::move(listenersAppPause)),
      _listenersAppFocus(std::move(listenersAppFocus)),
      _listenersAppQuit(std::move(listenersAppQuit)),
      _finalizersAppPause(std::move(finalizersAppPause)),
      _finalizersAppFocus(std::move(finalizersAppFocus)),
      _finalizersAppQuit(std::move(finalizersAppQuit)),
      _eventBus(eventBus) {}

void ServiceAppLifeCycle::OnAppPause(bool paused) {
    _eventBus.Raise(EventAppPause{paused});
    // ServiceAppPause is bound as such a listener, so its own player or ad event follows the
    // general one raised above.
    TellEach(_listenersAppPause, &IListenerAppPause::OnAppPause, paused);
    TellEach(_finalizersAppPause, &IFinalizerAppPause::FinalizeAppPause, paused);
}

void ServiceAppLifeCycle::OnAppFocus(bool focused) {
    _eventBus.Raise(EventAppFocus{focused});
    TellEach(_listenersAppFocus, &IListenerAppFocus::OnAppFocus, focused);
    TellEach(_finalizersAppFocus, &IFinalizerAppFocus::FinalizeAppFocus, focused);
}

void ServiceAppLifeCycle::OnAppQuit() {
    _eventBus.Raise(EventAppQuit{});
    TellEach(_listenersAppQuit, &IListenerAppQuit::OnAppQuit);
    TellEach(_finalizersAppQuit, &IFinalizerAppQuit::FinalizeAppQuit);
}

ControllerAppLifeCycle::ControllerAppLifeCycle(IServiceAppLifeCycle& serviceAppLifeCycle)
    : _pause(Application::OnPause().Subscribe({&serviceAppLifeCycle, &IServiceAppLifeCycle::OnAppPause})),
      _focus(Application::OnFocus().Subscribe({&serviceAppLifeCycle, &IServiceAppLifeCycle::OnAppFocus})),
      _quit(Application::OnQuit().Subscribe({&serviceAppLifeCycle, &IServiceAppLifeCycle::OnAppQuit})) {}

void InstallerAppLifeCycle::InstallBindings(Container& container) {
    container.Bind<ServiceInitializeProject>().As<IServiceInitializeProject, IInitializable>();
    // Nothing here takes the controller as a dependency, so it has to be created unasked; without
    // that, no one would subscribe to the engine's signals.
    container.Bind<ControllerAppLifeCycle>().NonLazy();
    container.Bind<ServiceAppLifeCycle>().As<IServiceAppLifeCycle>();
}

}  // namespace jigsaw::inline app
