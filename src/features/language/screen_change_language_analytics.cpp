#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticScreenChangeLanguage {
    static constexpr auto EventScreenChangeLanguage = "settings_change_language";
    static constexpr auto ChangeLanguage = "change_language";
};

using Key = KeyAnalyticScreenChangeLanguage;

struct EventAnalyticScreenChangeLanguageShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool shown = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, Key::EventScreenChangeLanguage, shown);
    }
};

struct EventAnalyticChangeLanguage {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string keyLanguage;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(Key::EventScreenChangeLanguage, ParamMap({{Key::ChangeLanguage, keyLanguage}}));
    }
};

/// Lives as long as the window, and reports every change of language in that time, whoever made it.
class ControllerAnalyticsScreenChangeLanguage final : public Owner, public IInitializable {
public:
    ControllerAnalyticsScreenChangeLanguage(IServiceAnalyticEvents& analytics, IEventBus& eventBus,
                                            Handle<WindowWidgets> window)
        : _analytics(analytics), _eventBus(eventBus), _window(std::move(window)) {}

    void Initialize() override {
        WindowSystem::RegisterAction(*_window, WindowEvent::OnShowBegin, {this, [this] { SendShown(true); }});
        WindowSystem::RegisterAction(*_window, WindowEvent::OnHideEnd, {this, [this] { SendShown(false); }});
        _subscription = _eventBus.Register<EventLanguageChanged>(
            {this, &ControllerAnalyticsScreenChangeLanguage::OnLanguageChanged});
    }

private:
    void SendShown(bool shown) { _analytics.SendEvent(EventAnalyticScreenChangeLanguageShowHide{shown}); }

    void OnLanguageChanged(const EventLanguageChanged& event) {
        _analytics.SendEvent(EventAnalyticChangeLanguage{event.KeyLanguage});
    }

    IServiceAnalyticEvents& _analytics;
    IEventBus& _eventBus;
    Handle<WindowWidgets> _window;
    Subscription _subscription;
};

/// On the window's own object.
class InstallerScreenChangeLanguageAnalytics final : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenChangeLanguage>().As<IInitializable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerScreenChangeLanguageAnalytics);

}  // namespace
}  // namespace jigsaw::inline features
