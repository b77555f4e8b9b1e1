#pragma once

#include <vector>

#include "engine/core/owner.hpp"
#include "engine/di/installer.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// Fans the application's notices out. When a call returns, every listener and finalizer has run: one that
/// throws is logged, so that it cannot cost the player the final save.
class IServiceAppLifeCycle {
public:
    virtual ~IServiceAppLifeCycle() = default;
    virtual void OnAppPause(bool paused) = 0;
    virtual void OnAppQuit() = 0;
    virtual void OnAppFocus(bool focused) = 0;
};

class ServiceAppLifeCycle final : public IServiceAppLifeCycle {
public:
    ServiceAppLifeCycle(std::vector<IListenerAppPause*> listenersAppPause,
                        std::vector<IListenerAppFocus*> listenersAppFocus,
                        std::vector<IListenerAppQuit*> listenersAppQuit,
                        std::vector<IFinalizerAppPause*> finalizersAppPause,
                        std::vector<IFinalizerAppFocus*> finalizersAppFocus,
                        std::vector<IFinalizerAppQuit*> finalizersAppQuit, IEventBus& eventBus);

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnAppFocus(bool focused) override;

private:
    std::vector<IListenerAppPause*> _listenersAppPause;
    std::vector<IListenerAppFocus*> _listenersAppFocus;
    std::vector<IListenerAppQuit*> _listenersAppQuit;
    std::vector<IFinalizerAppPause*> _finalizersAppPause;
    std::vector<IFinalizerAppFocus*> _finalizersAppFocus;
    std::vector<IFinalizerAppQuit*> _finalizersAppQuit;
    IEventBus& _eventBus;
};

/// Passes the engine's notices to the service for as long as it lives.
class ControllerAppLifeCycle final {
public:
    explicit ControllerAppLifeCycle(IServiceAppLifeCycle& serviceAppLifeCycle);

private:
    Subscription _pause;
    Subscription _focus;
    Subscription _quit;
};

/// The start-up runner and the fan-out.
struct InstallerAppLifeCycle : FeatureInstaller<InstallerAppLifeCycle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
