#include "features/shell/loading/analytics_screen_load_app.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

struct EventAnalyticScreenSplashShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, "splash", state);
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

class ControllerAnalyticsScreenLoadApp final : public Owner {
public:
    ControllerAnalyticsScreenLoadApp(WindowObject& window, IServiceAnalyticEvents& serviceAnalyticEvents)
        : _serviceAnalyticEvents(serviceAnalyticEvents) {
        WindowSystem::RegisterAction(window, WindowEvent::OnShowBegin, {this, [this] { Send(true); }});
        WindowSystem::RegisterAction(window, WindowEvent::OnHideEnd, {this, [this] { Send(false); }});
    }

private:
    void Send(bool state) { _serviceAnalyticEvents.SendEvent(EventAnalyticScreenSplashShowHide{state}); }

    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

class InstallerScreenLoadAppAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenLoadApp>().NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenLoadAppAnalytics);

}  // namespace

void InstallerInitializableAnalyticsScreenLoadApp::Install(Container& stage, bool state) {
    DiExtensions::BindInitializableProject<InitializableAnalyticsScreenLoadApp>(stage).WithArguments(state);
}

}  // namespace jigsaw::inline features
