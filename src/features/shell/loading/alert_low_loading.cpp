/*
 * Tells the player of a lost connection when a texture fails to load and no other load succeeds
 * within a set time. A failure starts the one shared timer and a success stops it. When it runs
 * out, the page then in front is held against a black list, and unless it is listed the snackbar
 * is shown between two analytics events, one for its coming and one for its going. The delay is a
 * remote value, while the black list and the snackbar's view model are resources.
 */
#include "features/shell/loading/alert_low_loading.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/values/provider_value_resource.hpp"
#include "engine/reflect/fields.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "events/timers/timer_action.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {

struct ConfigAlertLowLoading {
    static void Describe(Fields<ConfigAlertLowLoading>& fields) {
        // Whole seconds; the value is read again at each start of the countdown.
        fields("show_dialog_time_sec", &ConfigAlertLowLoading::delayShowAlert);
    }

    /// How long after a failed load, with none succeeding, the alert comes.
    int delayShowAlert = 0;
};

void ConfigShowAlertBlackList::Describe(Fields<ConfigShowAlertBlackList>& fields) {
    // Widget ids, compared whole and exactly with what FindWidgetId returns.
    fields("values", &ConfigShowAlertBlackList::values);
}

JIGSAW_TYPE(ConfigShowAlertBlackList);

namespace {

using RemoteConfigAlertLowLoading = RemoteConfigValueSerializableJson<ConfigAlertLowLoading>;
JIGSAW_TYPE(RemoteConfigAlertLowLoading);

struct KeyAnalyticDialogConnectionLost {
    static constexpr auto ConnectionLost = "connection_lost";
};

// Sent in pairs: state is true when the alert comes and false when it has gone.
struct EventAnalyticDialogConnectionLost {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;
    std::optional<std::string> placement;

    void BuildEvent(IContainerEventParams& event) const {
        // The placement parameter is passed even when no placement was found, then as a default
        // Json.
        ExtensionsEventAnalytic::SetParamShowHideWithValues(event,
                                                            KeyAnalyticDialogConnectionLost::ConnectionLost,
                                                            state, placement ? Json(*placement) : Json());
    }
};

/// Where analytics says the alert appeared: the innermost open page of the focused screen, by its placement
/// key if it has one.
std::optional<std::string> FindPlacement(const IServiceNavigation& navigation) {
    const WindowWidgets* window = navigation.GetWindowFocused(true);
    if (!window) return std::nullopt;
    const ViewModelPtr page = window->GetViewModelPageCurrentlyOpened(true);
    if (!page) return std::nullopt;
    if (const ContextPtr& context = page->Context()) {
        const auto placement = context->TryGetComponent<ComponentContextPlacementEventKey>();
        // An empty key counts as none, so analytics gets the page's widget id instead of a blank
        // placement.
        if (placement && !placement->KeyEventPlacement.empty()) return placement->KeyEventPlacement;
    }
    return page->WidgetId();
}

/// The id that the black list is held against: the selected page of the focused screen, or the screen.
std::optional<std::string> FindWidgetId(const IServiceNavigation& navigation) {
    // Unlike FindPlacement this looks only at the paging of the root view model, not at the
    // innermost page, and ignores placement keys. The two may therefore name different places for
    // the same screen.
    const WindowWidgets* window = navigation.GetWindowFocused(true);
    if (!window || !window->ViewModel()) return std::nullopt;
    const ViewModelPtr& root = window->ViewModel();
    if (const ModelPagingPtr paging = ExtensionsViewModel::GetRootPaging(*root)) {
        const ModelPage* page = paging->GetPageSelectedOrDefault();
        // The page's id replaces the screen's. With the page "shop" selected in the screen "main",
        // a black list of "main" does not hold the alert back, but one of "shop" does. The
        // screen's own id counts only when it has no paging, no page is selected, or the page has
        // no view model yet.
        if (page && page->ViewModelPage) return page->ViewModelPage->WidgetId();
    }
    return root->WidgetId();
}

class ICommandShowAlertLowLoadingAtWidget {
public:
    virtual ~ICommandShowAlertLowLoadingAtWidget() = default;
    virtual Task<> ShowAlert() = 0;
};

// Shows the alert wherever the player is. The black list is tested one step earlier, in
// CommandShowAlertLowLoadingAtWidget, so a caller that invokes this command directly bypasses it.
class CommandShowAlertLowLoading final : public Owner, public ICommandShowAlertLowLoading {
public:
    CommandShowAlertLowLoading(ICommandShowSnackbarAlert& commandShowSnackbarAlert,
                               IProviderConfigViewModelAsync& configViewModelSnackbar,
                               IServiceAnalyticEvents& serviceAnalyticEvents,
                               IServiceNavigation& serviceNavigation)
        : _commandShowSnackbarAlert(commandShowSnackbarAlert),
          _configViewModelSnackbar(configViewModelSnackbar),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _serviceNavigation(serviceNavigation) {}

    Task<> Invoke() override {
        // Sent before the view model's config is awaited, so the placement is the page on which
        // the alert was called for, and the time spent loading the config falls between the two
        // events.
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticDialogConnectionLost{.state = true, .placement = FindPlacement(_serviceNavigation)});
        const ConfigViewModelPtr config = co_await _configViewModelSnackbar.Value();
        co_await _commandShowSnackbarAlert.Show(config, std::make_shared<ContextViewModel>());
        // The placement is looked up anew, so if the player has moved on in the meantime, this
        // event names another page than the first. It is not sent if loading the config or showing
        // the snackbar fails.
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogConnectionLost{
            .state = false, .placement = FindPlacement(_serviceNavigation)});
    }

private:
    ICommandShowSnackbarAlert& _commandShowSnackbarAlert;
    IProviderConfigViewModelAsync& _configViewModelSnackbar;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceNavigation& _serviceNavigation;
};

class CommandShowAlertLowLoadingAtWidget final : public ICommandShowAlertLowLoadingAtWidget {
public:
    CommandShowAlertLowLoadingAtWidget(ICommandShowAlertLowLoading& commandShowAlertLowLoading,
                                       IServiceNavigation& serviceNavigation,
                                       IProviderShared<ConfigShowAlertBlackList>& configShowAlertBlackList)
        : _commandShowAlertLowLoading(commandShowAlertLowLoading),
          _serviceNavigation(serviceNavigation),
          _configShowAlertBlackList(configShowAlertBlackList) {}

    Task<> ShowAlert() override {
        // Asked when the countdown ends, not when the load failed: what matters is the page the
        // player is on now.
        const std::optional<std::string> id = FindWidgetId(_serviceNavigation);
        const auto blackList = _configShowAlertBlackList.Value();
        // With no focused screen or no black list the alert is shown. On a listed page it is
        // dropped rather than put off; leaving the page does not bring it back, only a later
        // countdown can.
        if (id && blackList && std::ranges::find(blackList->Values(), *id) != blackList->Values().end())
            return {};
        return _commandShowAlertLowLoading.Invoke();
    }

private:
    ICommandShowAlertLowLoading& _commandShowAlertLowLoading;
    IServiceNavigation& _serviceNavigation;
    IProviderShared<ConfigShowAlertBlackList>& _configShowAlertBlackList;
};

class InitializableAlertLowLoading final : public Owner, public IInitializableProject {
public:
    InitializableAlertLowLoading(IEventBus& eventBus,
                                 IProviderValue<ConfigAlertLowLoading>& providerValueConfig,
                                 ICommandShowAlertLowLoadingAtWidget& commandShowAlertLowLoadingAtWidget)
        : _eventBus(eventBus),
          _providerValueConfig(providerValueConfig),
          _commandShowAlertLowLoadingAtWidget(commandShowAlertLowLoadingAtWidget) {}

    Task<> InitializeProject() override {
        // A burst of failures starts one countdown; any success within it calls the alert off.
        _timer.emplace(Callback<>{this, [this] { _commandShowAlertLowLoadingAtWidget.ShowAlert().Forget(); }},
                       Delay(), false);
        _eventBus.Register<EventTextureLoadFailed>({this, [this](const EventTextureLoadFailed&) {
                                                        // A running countdown is left alone, or a steady run
                                                        // of failures would push the alert back for ever.
                                                        // With a delay of 5 seconds and failures at 0 and 3,
                                                        // the alert comes at 5, not at 8; a success at 4
                                                        // prevents it.
                                                        if (_timer->IsRunning()) return;
                                                        // Taken from the config at each start, so a changed
                                                        // remote value applies from the next countdown on,
                                                        // while one already running keeps its delay.
                                                        _timer->Delay = Delay();
                                                        _timer->Start();
                                                    }});
        _eventBus.Register<EventTextureLoadSucceed>(
            {this, [this](const EventTextureLoadSucceed&) { _timer->Stop(); }});
        return {};
    }

private:
    TimeSpan Delay() const { return TimeSpan::FromSeconds(_providerValueConfig.Value().delayShowAlert); }

    IEventBus& _eventBus;
    IProviderValue<ConfigAlertLowLoading>& _providerValueConfig;
    ICommandShowAlertLowLoadingAtWidget& _commandShowAlertLowLoadingAtWidget;
    // Empty until InitializeProject, which needs the config's value to make it.
    std::optional<TimerAction> _timer;
};

}  // namespace

void InstallerViewLowLoading::InstallBindings(Container& container) {
    // The list is handed only to the command that tests it.
    ExtensionsContainer::BindValueResource<ConfigShowAlertBlackList>(container,
                                                                     std::string("config/alert_low_loading"))
        .OnlyFor<CommandShowAlertLowLoadingAtWidget>();
    container.Bind<CommandShowAlertLowLoadingAtWidget>().As<ICommandShowAlertLowLoadingAtWidget>();
    // The constructor asks for a config provider by a general interface that says nothing of which
    // snackbar it holds, so the binding is limited to this one command.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/snackbar_connection_lost"))
        .OnlyFor<CommandShowAlertLowLoading>();
    container.Bind<CommandShowAlertLowLoading>().As<ICommandShowAlertLowLoading>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigAlertLowLoading>(
        container, KeyRemoteConfig::VqDialogConnectionLost);
}

void InstallerInitializableAlertLowLoading::InstallBindings(Container& stage) {
    // The subscriptions to the texture events begin when this stage runs; failures before that
    // start no countdown.
    DiExtensions::BindInitializableProject<InitializableAlertLowLoading>(stage);
}

}  // namespace jigsaw::inline features
