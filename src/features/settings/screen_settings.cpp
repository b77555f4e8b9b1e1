/*
 * Opens the settings screen and the legal pages, and reports to analytics what the player does on
 * that screen. The commands are bound by the installer at the end, while the reporting is set up
 * by a separate installer on the window's object and follows that window's life. Its controller
 * listens to the window's show and hide, to the window's own bus and to the application's bus, and
 * turns what it hears into "dialog" events with a "settings" parameter. Whatever it registers, at
 * construction or in Initialize, it must give up in Dispose.
 */
#include "features/settings/screen_settings.hpp"

#include "app/support/command_open_link.hpp"
#include "collections/disposable_bag.hpp"
#include "engine/host/settings.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/audio/audio_switches.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/language/screen_change_language.hpp"
#include "features/settings/user_widgets.hpp"
#include "features/shell/key_window.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

/// The maker's web site, which has the legal pages.
struct SettingsWebSite {
    static constexpr std::string_view Section = "webSite";
    static void Describe(Fields<SettingsWebSite>& fields) { fields("address", &SettingsWebSite::address); }

    // The paths in `KeyLink` start with a slash and are appended as they are, so the address is to
    // end without one: "host" gives "host/privacy-policy", while "host/" would give
    // "host//privacy-policy".
    std::string address;
};

// Functions and not constants, because the address comes from the settings and is known at run
// time.
struct KeyLink {
    static std::string LinkPrivacyPolicy() {
        return Settings::Get<SettingsWebSite>().address + "/privacy-policy";
    }
    static std::string LinkTermsOfService() {
        return Settings::Get<SettingsWebSite>().address + "/terms-of-service";
    }
};

struct KeyAnalyticScreenSettings {
    // These are arrays and not pointers to literals, because some of them serve as template
    // arguments of `EventAnalyticScreenSettingsAction`, which a pointer to a string literal
    // cannot.
    static constexpr const char Settings[] = "settings";
    static constexpr const char ChangeMusic[] = "change_music";
    static constexpr const char ChangeSound[] = "change_sound";
    static constexpr const char ChangeVibration[] = "change_vibration";
    static constexpr const char Language[] = "language";
    static constexpr const char Help[] = "help";
    // Does double duty: it is the reported value and also the product id that the controller
    // compares a purchase with. Changing it changes which purchase is reported.
    static constexpr const char DisableAds[] = "disable_ads";
};

/// Each is "dialog" {"settings": ...}.
struct EventAnalyticScreenSettingsShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenSettings::Settings;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, state);
    }
};

/// Any strategy but the music's is the sound's.
struct EventAnalyticScreenSettingsAudioChange {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenSettings::Settings;
    std::string keyStrategyAudio;
    bool state = false;

    // Nests the switch in a map under "settings": music turned off gives "change_music" with the
    // key for off, so the event tells which switch moved and to what state.
    void BuildEvent(IContainerEventParams& event) const {
        const bool isMusic = keyStrategyAudio == KeyStrategyAllowAudio::Music;
        event.SetParam(SubEventId, ParamMap({{isMusic ? KeyAnalyticScreenSettings::ChangeMusic
                                                      : KeyAnalyticScreenSettings::ChangeSound,
                                              ExtensionsEventAnalytic::GetKeyOnOff(state)}}));
    }
};

struct EventAnalyticScreenSettingsVibrationChange {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenSettings::Settings;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(SubEventId, ParamMap({{KeyAnalyticScreenSettings::ChangeVibration,
                                              ExtensionsEventAnalytic::GetKeyOnOff(state)}}));
    }
};

/// An event of one fixed value.
template <const char* Value>
struct EventAnalyticScreenSettingsAction {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenSettings::Settings;

    // A plain value where the switches send a map, since there is no state to tell: help gives
    // "settings": "help".
    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, Value); }
};

using EventAnalyticScreenSettingsLanguage =
    EventAnalyticScreenSettingsAction<KeyAnalyticScreenSettings::Language>;
using EventAnalyticScreenSettingsHelp = EventAnalyticScreenSettingsAction<KeyAnalyticScreenSettings::Help>;
using EventAnalyticScreenSettingsPurchaseNoAds =
    EventAnalyticScreenSettingsAction<KeyAnalyticScreenSettings::DisableAds>;

class CommandShowScreenSettings final : public Owner, public ICommandActionWidget {
public:
    CommandShowScreenSettings(IServiceNavigation& serviceNavigation,
                              IProviderConfigViewModelAsync& configViewModel)
        : _serviceNavigation(serviceNavigation), _configViewModel(configViewModel) {}

    // The button's context, view model, window and token are not used: the screen gets a context
    // of its own.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return Invoke();
    }

    Task<> Invoke() { co_await InvokeInternal(KeyWindow::WindowScreenSettings); }

    bool IsWindowFocused(const std::string& keyWindow) const {
        return _serviceNavigation.IsWindowFocused(keyWindow);
    }

    /// The screen, which is opened only if it is not on top already.
    Task<Handle<WindowWidgets>> InvokeInternal(std::string keyWindow) {
        // The cast gives null both when no such window has the focus and when the focused one is
        // of another type; either way the screen is then opened.
        if (auto* focused = dynamic_cast<WindowWidgets*>(_serviceNavigation.GetWindowFocused(keyWindow)))
            co_return focused;
        const ContextPtr context = MakeContext();
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        // Stops before navigation is asked, so no window is shown without its widgets.
        if (!config) throw NullError("The settings screen has no configuration");
        co_return co_await _serviceNavigation.ShowWindow(keyWindow, context, config);
    }

private:
    IServiceNavigation& _serviceNavigation;
    IProviderConfigViewModelAsync& _configViewModel;
};

// The link command is invoked during the call, so the returned task has nothing left to wait for.
// Each legal page has a command type of its own, under which the container binds it.
class CommandOpenLinkPrivacyPolicy final : public ICommandActionWidget {
public:
    explicit CommandOpenLinkPrivacyPolicy(ICommandOpenLink& commandOpenLink)
        : _commandOpenLink(commandOpenLink) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        _commandOpenLink.Invoke(KeyLink::LinkPrivacyPolicy());
        return {};
    }

private:
    ICommandOpenLink& _commandOpenLink;
};

class CommandOpenLinkTermsOfService final : public ICommandActionWidget {
public:
    explicit CommandOpenLinkTermsOfService(ICommandOpenLink& commandOpenLink)
        : _commandOpenLink(commandOpenLink) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        _commandOpenLink.Invoke(KeyLink::LinkTermsOfService());
        return {};
    }

private:
    ICommandOpenLink& _commandOpenLink;
};

/// Reports what the player does on the settings screen. Its switches tell their own window's bus, so the same
/// switches elsewhere go unreported here; a purchase is heard on the application's bus.
class ControllerAnalyticsScreenSettings final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenSettings(IServiceAnalyticEvents& serviceAnalyticEvents,
                                      Handle<WindowWidgets> window, IEventBus& eventBus)
        : _serviceAnalyticEvents(serviceAnalyticEvents), _window(std::move(window)), _eventBus(eventBus) {
        // Done at construction, so the controller hears the window's show without depending on
        // when Initialize runs. The bus subscriptions wait for Initialize.
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {
        IEventBus& bus = _window->EventBus;
        _bag.Add(bus.Register<EventScreenAudioAllowChanged>(
            {this, [this](const EventScreenAudioAllowChanged& event) {
                 Send(EventAnalyticScreenSettingsAudioChange{event.KeyStrategy, event.Value});
             }}));
        _bag.Add(
            bus.Register<EventScreenSupportLetterSend>({this, [this](const EventScreenSupportLetterSend&) {
                                                            Send(EventAnalyticScreenSettingsHelp{});
                                                        }}));
        _bag.Add(
            bus.Register<EventShowScreenChangeLanguage>({this, [this](const EventShowScreenChangeLanguage&) {
                                                             Send(EventAnalyticScreenSettingsLanguage{});
                                                         }}));
        // Reported as the purchase starts, whatever comes of it. Purchases of other products pass
        // through the same bus, so the id is checked first.
        _bag.Add(_eventBus.Register<EventPurchaseStart>(
            {this, [this](const EventPurchaseStart& event) {
                 if (event.ProductId == KeyAnalyticScreenSettings::DisableAds)
                     Send(EventAnalyticScreenSettingsPurchaseNoAds{});
             }}));
        _bag.Add(bus.Register<EventScreenVibrationChanged>(
            {this, [this](const EventScreenVibrationChanged& event) {
                 Send(EventAnalyticScreenSettingsVibrationChange{event.Value});
             }}));
    }

    // Undoes the constructor and Initialize. The window and both buses hold callbacks into this
    // object, which must not be called once it is gone.
    void Dispose() override {
        WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions);
        _bag.Dispose();
    }

private:
    // Sent as the show begins, and its counterpart as the hide ends, so the two events enclose the
    // whole time that the window is in view.
    void OnWindowShow() { Send(EventAnalyticScreenSettingsShowHide{true}); }
    void OnWindowHide() { Send(EventAnalyticScreenSettingsShowHide{false}); }

    template <class Event>
    void Send(const Event& event) {
        _serviceAnalyticEvents.SendEvent(event);
    }

    IServiceAnalyticEvents& _serviceAnalyticEvents;
    Handle<WindowWidgets> _window;
    IEventBus& _eventBus;
    // Holds the subscriptions to both buses, so that one call ends them all.
    DisposableBag _bag;

    // Read by both the registration and its removal, so an entry added here is covered by the two
    // alike.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenSettings> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsScreenSettings::OnWindowShow},
        {WindowEvent::OnHideEnd, &ControllerAnalyticsScreenSettings::OnWindowHide},
    };
};

/// On the window's own object.
class InstallerScreenSettingsAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        // Bound under the lifecycle interfaces, through which Initialize and Dispose are reached.
        // The window is passed as an argument, taken from the object that this installer sits on,
        // which must therefore have a `WindowWidgets`.
        container.Bind<ControllerAnalyticsScreenSettings>().As<IInitializable, IDisposable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerScreenSettingsAnalytics);

}  // namespace

void InstallerCommandShowScreenSettings::InstallBindings(Container& container) {
    // The provider's type is shared by other windows' commands, so `OnlyFor` keeps this screen's
    // widgets from being given to them.
    DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/screen_settings"))
        .OnlyFor<CommandShowScreenSettings>();
    container.Bind<CommandShowScreenSettings>();
    container.Bind<CommandOpenLinkPrivacyPolicy>();
    container.Bind<CommandOpenLinkTermsOfService>();
}

}  // namespace jigsaw::inline features
