/*
 * Reports the language screen to analytics: when it is shown, when it is hidden, and which
 * language is chosen meanwhile. The installer binds one controller to the WindowWidgets on its own
 * object. The controller listens to two sources: the window's actions, hooked up in its
 * constructor, and the event bus, joined in Initialize. Dispose lets go of both, and each callback
 * turns what it hears into one of the two event structs and sends it.
 */
#include "collections/disposable_bag.hpp"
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

// One struct serves both showing and hiding; `_state` is true for shown and false for hidden.
struct EventAnalyticScreenChangeLanguageShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = Key::EventScreenChangeLanguage;
    bool _state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

struct EventAnalyticChangeLanguage {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = Key::EventScreenChangeLanguage;
    std::string _keyLanguage;

    void BuildEvent(IContainerEventParams& event) const {
        // The language is nested under the sub-event's key. For the language key "de" the
        // parameter is settings_change_language = {change_language: "de"}.
        event.SetParam(SubEventId, ParamMap({{Key::ChangeLanguage, _keyLanguage}}));
    }
};

/// Lives as long as the window, and reports every change of language in that time, whoever made it.
class ControllerAnalyticsScreenChangeLanguage final : public Owner,
                                                      public IInitializable,
                                                      public IDisposable {
public:
    // The window handle must not be empty, as the body dereferences it.
    ControllerAnalyticsScreenChangeLanguage(IServiceAnalyticEvents& analytics, IEventBus& eventBus,
                                            Handle<WindowWidgets> window)
        : _analytics(analytics), _eventBus(eventBus), _window(std::move(window)) {
        // Hooked up here and not in Initialize, so window actions can arrive before the bus
        // subscription exists.
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {
        // The bag holds the subscription, and disposing of the bag is what ends it.
        _disposableBag.Add(_eventBus.Register<EventLanguageChanged>(
            {this, &ControllerAnalyticsScreenChangeLanguage::OnLanguageChanged}));
    }

    void Dispose() override {
        // Must name the same receiver and the same table as the registration. Both hold a pointer
        // to this object, so neither may outlive it.
        WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions);
        _disposableBag.Dispose();
    }

private:
    // Showing is reported as it begins but hiding only once it has ended, so the time between the
    // two events includes both transitions.
    void OnShowBegin() { _analytics.SendEvent(EventAnalyticScreenChangeLanguageShowHide{._state = true}); }
    void OnHideEnd() { _analytics.SendEvent(EventAnalyticScreenChangeLanguageShowHide{._state = false}); }

    void OnLanguageChanged(const EventLanguageChanged& event) {
        _analytics.SendEvent(EventAnalyticChangeLanguage{._keyLanguage = event.KeyLanguage});
    }

    IServiceAnalyticEvents& _analytics;
    IEventBus& _eventBus;
    Handle<WindowWidgets> _window;
    DisposableBag _disposableBag;

    // Shared by the constructor and Dispose, so an action added here is both registered and
    // unregistered.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenChangeLanguage> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsScreenChangeLanguage::OnShowBegin},
        {WindowEvent::OnHideEnd, &ControllerAnalyticsScreenChangeLanguage::OnHideEnd},
    };
};

/// On the window's own object.
class InstallerScreenChangeLanguageAnalytics final : public Installer {
public:
    void InstallBindings(Container& container) override {
        // The window comes from the installer's own object, so this installer has to sit beside a
        // WindowWidgets.
        container.Bind<ControllerAnalyticsScreenChangeLanguage>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerScreenChangeLanguageAnalytics);

}  // namespace
}  // namespace jigsaw::inline features
