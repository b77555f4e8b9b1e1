/*
 * Sends show and hide events under the key "splash" from two independent places. A project step
 * sends one event with the state it was installed with, and a controller sends one whenever its
 * window begins to show or has finished hiding. Both fill the same event struct, so analytics gets
 * the same form from either. The controller's work sits in its constructor and Dispose, which
 * register and unregister the window callbacks.
 */
#include "features/shell/loading/analytics_screen_load_app.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticScreenSplash {
    static constexpr const char* Splash = "splash";
};

struct EventAnalyticScreenSplashShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyAnalyticScreenSplash::Splash, state);
    }
};

class InitializableAnalyticsScreenLoadApp final : public IInitializableProject {
public:
    InitializableAnalyticsScreenLoadApp(IServiceAnalyticEvents& serviceAnalyticEvents, bool state)
        : _serviceAnalyticEvents(serviceAnalyticEvents), _state(state) {}

    Task<> InitializeProject() override {
        _serviceAnalyticEvents.SendEvent(EventAnalyticScreenSplashShowHide{_state});
        return {};
    }

private:
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    bool _state;
};

class ControllerAnalyticsScreenLoadApp final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenLoadApp(WindowObject& window, IServiceAnalyticEvents& serviceAnalyticEvents)
        : _window(&window), _serviceAnalyticEvents(serviceAnalyticEvents) {
        // Registered in the constructor and not in Initialize, so a show that begins between the
        // two is reported as well.
        WindowSystem::RegisterAction(window, WindowEvent::OnShowBegin, _onShowBegin);
        WindowSystem::RegisterAction(window, WindowEvent::OnHideEnd, _onHideEnd);
    }

    void Initialize() override {}

    void Dispose() override {
        // An empty handle means there is no window to unregister from.
        if (!_window) return;
        WindowSystem::UnRegisterAction(*_window, WindowEvent::OnShowBegin, _onShowBegin);
        WindowSystem::UnRegisterAction(*_window, WindowEvent::OnHideEnd, _onHideEnd);
    }

private:
    void Send(bool state) { _serviceAnalyticEvents.SendEvent(EventAnalyticScreenSplashShowHide{state}); }

    Handle<WindowObject> _window;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    // Kept as members so that Dispose hands over the very callbacks the constructor registered.
    // Their initialisers run before the constructor's body, so both exist when it uses them.
    const Callback<> _onShowBegin{this, [this] { Send(true); }};
    const Callback<> _onHideEnd{this, [this] { Send(false); }};
};

class InstallerScreenLoadAppAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        // NonLazy because the registration happens in the constructor: until the controller is
        // created, shows and hides go unreported.
        container.Bind<ControllerAnalyticsScreenLoadApp>().As<IInitializable, IDisposable>().NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenLoadAppAnalytics);

}  // namespace

void InstallerInitializableAnalyticsScreenLoadApp::InstallBindings(Container& stage, bool state) {
    DiExtensions::BindInitializableProject<InitializableAnalyticsScreenLoadApp>(stage).WithArguments(state);
}

}  // namespace jigsaw::inline features
