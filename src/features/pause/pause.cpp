/*
 * Turns a wish to pause into one complete flow of the game screen. Button and back key signals
 * become requests, which the pause system consumes; it puts the scene in its paused state, awaits
 * the dialog command and turns the returned key into the next scene state. The command owns what
 * surrounds the dialog: the loading overlay on exit, the interstitial and the analytics of the
 * answer. The two halves share the keys of ConfigShowDialogPause, so an answer means the same to
 * both. A separate controller on the dialog's window reports the switches changed there.
 */
#include "features/pause/pause.hpp"

#include "collections/disposable_bag.hpp"
#include "ecs/device/device_input.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/audio/audio_switches.hpp"
#include "features/game_screen/puzzle_restart.hpp"
#include "features/shell/app_routing/optional_button.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/dialogs/dialog_read_ahead.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/start/key_scene_game.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/play/level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/scene_graph.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

// Sent when a pause flow starts, with the level and the way it was set up. The parameters are
// nested under "menu", so the event reads {"menu": {puzzle id, piece count, rotation on or off}}.
struct EventAnalyticGamePauseShow {
    static constexpr auto EventId = KeyAnalyticGame::EventGame;
    static constexpr auto SubEventId = "menu";

    // The dictionary is filled here and not in BuildEvent, so the event keeps no reference to the
    // level's component, which belongs to the world.
    EventAnalyticGamePauseShow(const std::string& levelId, const OptionsSetupPuzzle& options)
        : eventDictionary(ParamMap(
              {{KeyAnalyticGame::PuzzleID, levelId},
               {KeyAnalyticGame::CountPieces, options.CountPieces()},
               {KeyAnalyticGame::Rotation, ExtensionsEventAnalytic::GetKeyOnOff(options.modeRotation)}})) {}

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, eventDictionary); }

    Json eventDictionary;
};

// These are named arrays because the answer events below take them as template arguments, and C++
// does not accept a string literal in that place.
struct KeyAnalyticDialogPause {
    static constexpr char EventSettingsGameMenu[] = "settings_game_menu";
    static constexpr char Quit[] = "exit";
    static constexpr char ResetProgress[] = "reset_progress";
    static constexpr char Continue[] = "continue";
};

/// "dialog" {"settings_game_menu": "open" | "close"}
struct EventAnalyticDialogPauseShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticDialogPause::EventSettingsGameMenu;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, state);
    }
};

using EventAnalyticDialogPauseQuit =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPause::EventSettingsGameMenu, KeyAnalyticDialogPause::Quit>;
using EventAnalyticDialogPauseResetProgress =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPause::EventSettingsGameMenu,
                              KeyAnalyticDialogPause::ResetProgress>;
using EventAnalyticDialogPauseContinue =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPause::EventSettingsGameMenu,
                              KeyAnalyticDialogPause::Continue>;

/// "dialog" {"settings_game_menu": {"change_music" | "change_sound": "on" | "off"}}
struct EventAnalyticDialogPauseAudioChange {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticDialogPause::EventSettingsGameMenu;
    std::string keyStrategyAudio;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        // Anything that is not the music key is reported as sound. A further audio strategy would
        // be counted under "change_sound" until it gets a case of its own.
        const char* key = keyStrategyAudio == KeyStrategyAllowAudio::Music ? "change_music" : "change_sound";
        event.SetParam(SubEventId, ParamMap({{key, ExtensionsEventAnalytic::GetKeyOnOff(state)}}));
    }
};

/// "dialog" {"settings_game_menu": {"change_vibration": "on" | "off"}}
struct EventAnalyticDialogPauseVibrationChange {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticDialogPause::EventSettingsGameMenu;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(SubEventId,
                       ParamMap({{"change_vibration", ExtensionsEventAnalytic::GetKeyOnOff(state)}}));
    }
};

// Shows the dialog and sees to what follows directly from its answer, but leaves the state of the
// scene to the caller. It knows nothing of the puzzle's world, which is why the answer is handed
// back as a plain key.
class CommandShowDialogPause final : public Owner, public ICommandShowDialogPause {
public:
    CommandShowDialogPause(IProviderConfigViewModelAsync& configViewModel,
                           ICommandShowWindowAwaitActions& commandShowWindow,
                           IServiceAnalyticEvents& serviceAnalyticEvents,
                           ICommandShowHideScreenLoad& commandShowHideScreenLoad,
                           ICommandShowAdFullscreen& commandShowAdFullscreen,
                           ConfigShowDialogPause configShowDialogPause)
        : _configViewModel(configViewModel),
          _commandShowWindow(commandShowWindow),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _commandShowHideScreenLoad(commandShowHideScreenLoad),
          _commandShowAdFullscreen(commandShowAdFullscreen),
          _config(std::move(configShowDialogPause)) {}

    const ConfigShowDialogPause& GetKeyResponse() const override { return _config; }

    void ReadAhead() override { _readAhead.Start(); }

    // Reports the opening, awaits a button and returns its key once the ad and the report for that
    // answer are done. A key that matches none of the four gets neither ad nor report and is
    // returned as it is.
    Task<std::string> Show() override {
        SendShowHide(true);
        // The copy lives in the coroutine's frame, so the keys offered to the window and the keys
        // compared after the waits are the same strings.
        const ConfigShowDialogPause keys = _config;
        OptionsAwaitActions options(true);
        // An answer needs both an action here and a branch below. With the action missing, the
        // window is not told to wait for that button; with the branch missing, the answer goes
        // unreported.
        options.AddAction(keys.KeyActionClose())
            .AddAction(keys.KeyActionExit())
            .AddAction(keys.KeyActionRestart())
            .AddAction(keys.KeyActionContinue());
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        const ResultShowWindow result = co_await _commandShowWindow.ShowWindow(
            KeyWindow::WindowDialogPause, config, std::make_shared<ContextViewModel>(), std::move(options));
        const std::string answer = result.KeyResponse;
        // Each answer is reported once its interstitial, if any, has closed; a restart offers none.
        if (answer == keys.KeyActionClose()) {
            // Closing is reported as the counterpart of the opening, {"settings_game_menu":
            // "close"}, whereas the other three answers send an event of their own in its place.
            co_await ShowAdFullscreen();
            SendShowHide(false);
        } else if (answer == keys.KeyActionExit()) {
            // The overlay goes up before the ad, so that it already covers the puzzle when the ad
            // closes. Nothing in this method takes it down again, and SystemPause does so only
            // when the flow fails.
            co_await _commandShowHideScreenLoad.ShowScreenLoad();
            co_await ShowAdFullscreen();
            SendQuit();
        } else if (answer == keys.KeyActionRestart()) {
            SendResetProgress();
        } else if (answer == keys.KeyActionContinue()) {
            co_await ShowAdFullscreen();
            SendContinue();
        }
        co_return answer;
    }

private:
    // Returns at once when no interstitial is ready, so the player's answer is not held up by an
    // ad that is still loading. The readiness test and the ad's view model must name the same
    // placement.
    Task<> ShowAdFullscreen() {
        const ViewModelAd viewModelAd(KeyAdPlacement::InterDialogSettingsGameMenuClose);
        if (!_commandShowAdFullscreen.IsAdReady(KeyAdFormat::Interstitial,
                                                KeyAdPlacement::InterDialogSettingsGameMenuClose))
            co_return;
        co_await _commandShowAdFullscreen.ShowAd(KeyAdFormat::Interstitial, viewModelAd);
    }

    void SendShowHide(bool state) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogPauseShowHide{.state = state});
    }
    void SendQuit() { _serviceAnalyticEvents.SendEvent(EventAnalyticDialogPauseQuit{}); }
    void SendResetProgress() { _serviceAnalyticEvents.SendEvent(EventAnalyticDialogPauseResetProgress{}); }
    void SendContinue() { _serviceAnalyticEvents.SendEvent(EventAnalyticDialogPauseContinue{}); }

    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowWindowAwaitActions& _commandShowWindow;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    ICommandShowHideScreenLoad& _commandShowHideScreenLoad;
    ICommandShowAdFullscreen& _commandShowAdFullscreen;
    ConfigShowDialogPause _config;
    // What ReadAhead fetches: the view model's configuration that Show awaits, the window's
    // template and the card's template. The card's path is written out here, so it has to follow
    // when that template is moved. The lambda reaches the configuration through this object, which
    // therefore has to outlive the reading.
    DialogReadAhead _readAhead{{
        [this] { return Task<>(_configViewModel.Value()); },
        DialogReadAhead::Template(std::string("windows/") + KeyWindow::WindowDialogPause),
        DialogReadAhead::Template("windows/pause/card"),
    }};
};

/// Reports the switches that the player changes in the dialog. They tell their own window's bus, so the same
/// switches on the settings screen go unreported here.
class ControllerAnalyticsDialogPause final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsDialogPause(IServiceAnalyticEvents& serviceAnalyticEvents,
                                   Handle<WindowWidgets> window)
        : _serviceAnalyticEvents(serviceAnalyticEvents), _window(std::move(window)) {}

    // Both subscriptions go into the bag, so that Dispose can end them together. A subscription
    // left out of it would not be ended there, although its callback uses this object.
    void Initialize() override {
        IEventBus& bus = _window->EventBus;
        _subscriptions.Add(bus.Register<EventScreenAudioAllowChanged>(
            {this, [this](const EventScreenAudioAllowChanged& event) {
                 _serviceAnalyticEvents.SendEvent(EventAnalyticDialogPauseAudioChange{
                     .keyStrategyAudio = event.KeyStrategy, .state = event.Value});
             }}));
        _subscriptions.Add(bus.Register<EventScreenVibrationChanged>(
            {this, [this](const EventScreenVibrationChanged& event) {
                 _serviceAnalyticEvents.SendEvent(
                     EventAnalyticDialogPauseVibrationChange{.state = event.Value});
             }}));
    }

    void Dispose() override { _subscriptions.Dispose(); }

private:
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    Handle<WindowWidgets> _window;
    DisposableBag _subscriptions;
};

/// On the dialog window's own object, so that the controller lives as long as the window.
class InstallerDialogPauseAnalytics final : public Installer {
    void InstallBindings(Container& container) override {
        // Bound as IInitializable and IDisposable because the work hangs on those two calls:
        // Initialize subscribes and Dispose unsubscribes. The window passed in is the one on this
        // installer's own object, which therefore must carry a WindowWidgets component.
        container.Bind<ControllerAnalyticsDialogPause>().As<IInitializable, IDisposable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerDialogPauseAnalytics);

/// Runs one pause flow at a time: a second request, say the button and the back key together, is dropped
/// while the dialog of the first is open.
class SystemPause final : public IEcsSystem {
public:
    SystemPause(EcsWorld& world, ICommandShowDialogPause& commandShowDialogPause,
                IExecutorGraphStates& executor, IServiceAnalyticEvents& serviceAnalyticEvents,
                ICommandShowHideScreenLoad& commandShowHideScreenLoad,
                ICommandShowConfirmationRestart& commandShowConfirmationRestart)
        : _world(world),
          _level(world.Filter().With<MarkerLevel>()),
          _commandShowDialogPause(commandShowDialogPause),
          _executor(executor),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _commandShowHideScreenLoad(commandShowHideScreenLoad),
          _commandShowConfirmationRestart(commandShowConfirmationRestart) {}

    /// Long before the first pause, whose dialog then opens without reading its files.
    void OnAwake() override { _commandShowDialogPause.ReadAhead(); }

    // Every request is taken out of the world even when it cannot be served, so a press made under
    // the loading overlay does not open the dialog later. With two requests in one frame, the
    // first starts the flow and the second finds it pending and is skipped.
    void OnUpdate(float) override {
        for (const RequestNavigatePause& request : _world.Consume<RequestNavigatePause>()) {
            (void)request;
            if (_flow.IsPending() || !CanInvokePause()) continue;
            SendEvent();
            // Keeping the task is what makes the guard above work: it stays pending through the
            // dialog, the ad and the confirmation of a restart. Were it let go, a second dialog
            // could open over the first.
            _flow = InvokePause();
            _world.Raise(EventGamePauseOpen{});
        }
    }

private:
    /// Not while the loading overlay is up.
    bool CanInvokePause() const { return _commandShowHideScreenLoad.GetScreenLoadShown() == nullptr; }

    // A missing level costs the analytics event and is logged, but the caller goes on to open the
    // dialog regardless, since pausing does not depend on the report.
    void SendEvent() {
        const EcsEntity level = _level.First();
        if (!level) {
            RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
            return;
        }
        const ComponentConfigLevel& config = level.Get<ComponentConfigLevel>();
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticGamePauseShow(config.levelId, config.optionsSetupPuzzle));
    }

    /// A failure resumes the puzzle, so that it is never left paused behind a dialog that is gone.
    Task<> InvokePause() {
        const Handle<IContainerGraphStates> graph = _executor.GetGraphStatesScene();
        if (!graph) co_return;
        // The scene is paused before the dialog is awaited, so the puzzle does not run on while
        // the dialog's configuration is still being fetched.
        graph->TriggerState(KeyStateSceneGame::StateGamePause);
        // Remembered so that a failure takes down only an overlay that this flow raised. Say the
        // player chose exit and the ad then throws: the overlay was down before and is up now, so
        // the handler below hides it and play resumes. An overlay that was up beforehand belongs
        // to someone else and stays.
        const bool overlayBefore = _commandShowHideScreenLoad.GetScreenLoadShown() != nullptr;
        try {
            const std::string answer = co_await _commandShowDialogPause.Show();
            // A press that came in behind the first, while the world stood still, belongs to this flow too.
            _world.Requests<RequestNavigatePause>().ConsumeAll();
            // Awaited inside the try block, so a failure of the restart's confirmation is handled
            // in the same way as one of the dialog itself.
            co_await ProcessResult(answer, _commandShowDialogPause.GetKeyResponse(), graph);
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
            if (!overlayBefore && _commandShowHideScreenLoad.GetScreenLoadShown())
                _commandShowHideScreenLoad.HideScreenLoad(false);
            if (graph) graph->TriggerState(KeyStateSceneGame::StateGamePlaying);
        }
    }

    /// Exit is tested before restart; any other answer goes back to play.
    Task<> ProcessResult(std::string answer, ConfigShowDialogPause keys,
                         Handle<IContainerGraphStates> graph) {
        if (answer == keys.KeyActionExit()) {
            // The overlay that Show put up is still there and covers the change to the end state.
            graph->TriggerState(KeyStateSceneGame::StateGameEnd);
        } else if (answer == keys.KeyActionRestart()) {
            // Awaited, so that the flow stays pending while the confirmation is open and further
            // pause requests are dropped until the player has decided.
            co_await ProcessRestart(graph);
        } else {
            graph->TriggerState(KeyStateSceneGame::StateGamePlaying);
        }
    }

    // Play resumes whether or not the restart is confirmed, so declining it leads back to the
    // puzzle and not to the pause dialog. The scene is returned to its playing state first and the
    // restart is requested after that.
    Task<> ProcessRestart(Handle<IContainerGraphStates> graph) {
        const bool confirmed = co_await _commandShowConfirmationRestart.ShowConfirmation();
        if (graph) graph->TriggerState(KeyStateSceneGame::StateGamePlaying);
        if (confirmed) _world.Publish(RequestPuzzleRestart{});
    }

    EcsWorld& _world;
    EcsFilter _level;
    ICommandShowDialogPause& _commandShowDialogPause;
    IExecutorGraphStates& _executor;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    ICommandShowHideScreenLoad& _commandShowHideScreenLoad;
    ICommandShowConfirmationRestart& _commandShowConfirmationRestart;
    // Pending from the opening of a pause until its answer has been carried out. Before the first
    // pause it is an empty task.
    Task<> _flow;
};

/// Every pause button of the game screen. Without one, the back key still pauses.
class InitializerViewButtonPause final : public IEcsInitializer {
public:
    InitializerViewButtonPause(EcsWorld& world, WindowWidgets* window) : _world(world), _window(window) {}

    // Gives each button an entity with the marker that SystemButtonPause looks for; an invoked
    // button with the marker becomes a RequestNavigatePause. A button without the marker would be
    // pressed to no effect here. With no window there is nothing to mark.
    void OnAwake() override {
        if (!_window) return;
        for (ButtonComponent* button : ExtensionsWindowObject::FindWithSearchId<ButtonComponent>(
                 *_window, KeyWindowGameElement::ButtonPause))
            ExtensionsEntityButton::CreateEntityButton(_world, *button).Set<MarkerButtonPause>();
    }

private:
    EcsWorld& _world;
    WindowWidgets* _window;
};

using SystemButtonPause = SystemRequestForEach<RequestNavigatePause, MarkerButtonPause, SignalButtonInvoked>;
/// One request in each frame with a back press, however many entities carry it.
using SystemPauseOnBackButton = SystemRequestOn<RequestNavigatePause, SignalDeviceBackButton>;

}  // namespace

void InstallerDialogPause::InstallBindings(Container& container) {
    // Restricted to this one command, because IProviderConfigViewModelAsync is a general interface
    // and other dialogs need configurations of their own behind it.
    DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/dialog_pause"))
        .OnlyFor<CommandShowDialogPause>();
    // The default keys are passed in here. They have to equal the action keys that the dialog's
    // buttons send, or a press would match none of the answers.
    container.Bind<CommandShowDialogPause>().As<ICommandShowDialogPause>().WithArguments(
        ConfigShowDialogPause{});
}

// The systems here need ICommandShowDialogPause, which InstallerDialogPause binds, so that
// installer has to be in place for the puzzle's world as well.
void InstallerSystemsGamePuzzlePause::InstallBindings(Container& container) {
    BindSystems<InitializerViewButtonPause, SystemPause, SystemButtonPause, SystemPauseOnBackButton>(
        container);
}

}  // namespace jigsaw::inline features
