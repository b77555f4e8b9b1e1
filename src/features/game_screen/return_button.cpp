/*
 * Turns a press of the return button into a request to send loose pieces back to the tray.
 * `InitializerPuzzleReturn` makes entities for the window's buttons and keeps their visibility in
 * step with the config. On a press, `SystemRequestReturnPuzzles` collects the idle single pieces,
 * raises `EventTryReturn` with their number and, directly or after the confirmation dialog, tags
 * them and publishes `RequestSinglePuzzlesReturn`. Analytics hang on the raised event and on the
 * dialog command, so the return itself does not depend on the reporting system.
 */
#include "features/game_screen/return_button.hpp"

#include <exception>
#include <memory>
#include <vector>

#include "app/support/graph_states.hpp"
#include "app/values/provider_value.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/pools.hpp"
#include "features/game_screen/puzzle_return.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/scene_graph.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticConfirmReturnPuzzle {
    static constexpr auto KeyDialog = "return_pieces";
    static constexpr auto KeyReturn = "return";
    static constexpr auto KeyOpenDialog = "open_dialog";
    static constexpr auto KeyNothingToReturn = "nothing_to_return";
    static constexpr auto KeySuccessful = "successful";
};

constexpr auto ButtonReturnPuzzles = KeyWindowGameElement::ButtonReturnPuzzles;

// Reports what a press led to, judged from the number of pieces found and the dialog setting.
struct EventAnalyticsPuzzleReturnGameScreen {
    static constexpr auto EventId = KeyAnalyticGame::EventGame;
    std::string keyEvent;

    // The count is tested first, because no dialog opens when nothing was found. A count of 0
    // gives `nothing_to_return` even with the dialog enabled; 5 pieces give `open_dialog` with it
    // and `successful` without it.
    EventAnalyticsPuzzleReturnGameScreen(int count, bool showDialog)
        : keyEvent(count == 0   ? KeyAnalyticConfirmReturnPuzzle::KeyNothingToReturn
                   : showDialog ? KeyAnalyticConfirmReturnPuzzle::KeyOpenDialog
                                : KeyAnalyticConfirmReturnPuzzle::KeySuccessful) {}

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalyticConfirmReturnPuzzle::KeyReturn, keyEvent);
    }
};

struct EventAnalyticShowHideReturnPuzzle {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyAnalyticConfirmReturnPuzzle::KeyDialog, state);
    }
};

// Shares its event id and dialog key with the show and hide report; the value `return` is what
// tells an acceptance apart.
struct EventAnalyticConfirmReturnPuzzle {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalyticConfirmReturnPuzzle::KeyDialog, KeyAnalyticConfirmReturnPuzzle::KeyReturn);
    }
};

// Asks the player through the general confirmation dialog and reports the dialog's opening and
// outcome.
class CommandShowConfirmationReturnPuzzle final : public Owner, public ICommandShowConfirmationReturnPuzzle {
public:
    CommandShowConfirmationReturnPuzzle(ICommandShowDialogConfirmation& confirmation,
                                        IProviderConfigViewModelAsync& configViewModel,
                                        IServiceAnalyticEvents& serviceAnalyticEvents)
        : _confirmation(confirmation),
          _configViewModel(configViewModel),
          _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<bool> ShowConfirmation() override {
        // Sent before the first wait, so the opening is reported even if loading the config or
        // showing the dialog then fails.
        SendShowHide(true);
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        const std::string answer = co_await _confirmation.ShowConfirmation(config, MakeContext());
        // Any answer other than the confirm key counts as a refusal. An acceptance sends its own
        // result event in place of the hide event, so a dialog that was answered yields two events
        // in either case.
        if (answer == _confirmation.ConfigShowConfirmation().KeyActionConfirm()) {
            SendResult();
            co_return true;
        }
        SendShowHide(false);
        co_return false;
    }

private:
    void SendShowHide(bool state) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticShowHideReturnPuzzle{state});
    }
    void SendResult() { _serviceAnalyticEvents.SendEvent(EventAnalyticConfirmReturnPuzzle{}); }

    ICommandShowDialogConfirmation& _confirmation;
    IProviderConfigViewModelAsync& _configViewModel;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

// Creates the button entities and shows or hides them by `puzzleReturn.active`, at the start and
// on each later config change.
class InitializerPuzzleReturn final : public IEcsInitializer {
public:
    /// Without a game screen there is no button.
    InitializerPuzzleReturn(EcsWorld& world, IProviderValue<ConfigScreenGame>& config, WindowWidgets* window)
        : _world(world),
          _config(config),
          _window(window),
          _buttons(world.Filter().With<MarkerButtonPuzzleReturn>()) {}

    void OnAwake() override {
        _config.OnChanged += {this, &InitializerPuzzleReturn::OnProviderValueConfigChanged};
        InitializeButtons();
    }

    void Dispose() override {
        // Must name the same object and method as the subscription in `OnAwake`; otherwise the
        // provider would keep calling an initializer that is no longer there.
        _config.OnChanged -= {this, &InitializerPuzzleReturn::OnProviderValueConfigChanged};
    }

private:
    void InitializeButtons() {
        if (!_window) return;
        const bool active = _config.Value().puzzleReturn.active;
        // The search may find several buttons. Each gets its own entity with the marker, which is
        // how the press system and later config changes find it.
        for (ButtonComponent* button :
             ExtensionsWindowObject::FindWithSearchId<ButtonComponent>(*_window, ButtonReturnPuzzles)) {
            const EcsEntity entity = ExtensionsEntityButton::CreateEntityButton(_world, *button);
            entity.Set<MarkerButtonPuzzleReturn>();
            SetButtonsEnabled(entity, active);
        }
    }

    // Publishes a request for the button's entity and does not touch the button itself.
    void SetButtonsEnabled(EcsEntity entity, bool enabled) {
        _world.Publish(
            RequestWindowObjectActivity{.Entity = entity, .Value = enabled, .ShowHideLayoutElement = true});
    }

    void OnProviderValueConfigChanged(const ConfigScreenGame& config) {
        for (const EcsEntity button : _buttons) SetButtonsEnabled(button, config.puzzleReturn.active);
    }

    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
    WindowWidgets* _window;
    EcsFilter _buttons;
};

// Collects the pieces at the moment of the press, and starts the return at once or leaves it to
// the dialog's task.
class SystemRequestReturnPuzzles final : public IEcsSystem {
public:
    SystemRequestReturnPuzzles(EcsWorld& world, IProviderValue<ConfigScreenGame>& config,
                               ICommandShowConfirmationReturnPuzzle& confirmation,
                               IExecutorGraphStates& executorGraphStates)
        : _world(world),
          _config(config),
          _confirmation(confirmation),
          _executorGraphStates(executorGraphStates),
          _pressed(world.Filter().With<MarkerButtonPuzzleReturn, SignalButtonInvoked>()) {}

    void OnUpdate(float) override {
        // Tests for the presence of a press, not their number: two buttons invoked in the same
        // frame start one return.
        if (_pressed.IsEmpty()) return;
        const bool showDialog = _config.Value().puzzleReturn.showDialog;
        // The list is borrowed from a pool, so an exit added to this method has to recycle it or
        // pass it on.
        Pieces pieces = PoolList<EcsEntity>::Spawn();
        PrepareSinglePuzzlesOnAssembly(*pieces);
        // Raised before the empty check, so that a press that finds nothing is reported too, with
        // a count of 0.
        _world.Raise(EventTryReturn{static_cast<int>(pieces->size())});
        if (pieces->empty()) {
            PoolList<EcsEntity>::Recycle(pieces);
            return;
        }
        // The dialog's flow owns the list until it ends.
        if (showDialog) {
            // The update goes on without waiting for the player. The list is moved into the task,
            // which recycles it after the answer, so it must not be used here afterwards.
            InvokeDialog(std::move(pieces)).Forget();
        } else {
            Return(*pieces);
            PoolList<EcsEntity>::Recycle(pieces);
        }
    }

private:
    using Pieces = std::shared_ptr<std::vector<EcsEntity>>;

    // Looks at groups of a single piece only; pieces already joined to others stay on the board.
    void PrepareSinglePuzzlesOnAssembly(std::vector<EcsEntity>& pieces) {
        for (const EcsEntity entity : _world.Filter().With<ComponentContainerPuzzlesGroups>()) {
            const IContainerPuzzlesGroups& groups =
                *entity.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups;
            for (const int id : groups.GetGroupsSingle()) {
                const GroupPuzzles group = groups.GetGroupOrEmpty(id);
                // Skips ids without a usable group as well as blocked groups. The last test is
                // what allows taking element 0 below.
                if (!group || group->IsEmpty() || group->Blocked() || group->GetPuzzles().empty()) continue;
                const EcsEntity piece = group->GetPuzzles()[0];
                if (IsPuzzleSatisfied(piece)) pieces.push_back(piece);
            }
        }
    }

    // Accepts an active piece that lies on the board and is at rest. The excluded markers and
    // components also cover the stages of a running return: tagged, dragged or animated, and
    // waiting to be attached. A second press during the flight therefore does not pick up those
    // pieces again.
    static bool IsPuzzleSatisfied(EcsEntity piece) {
        return piece.Has<ComponentPuzzleOnAssembly>() && !piece.Has<ComponentSimulateDrag>() &&
               !piece.Has<MarkerNeedApplyAttachScroll>() && !piece.Has<MarkerReturnPuzzle>() &&
               !piece.Has<ComponentAnimationPosition>() && !piece.Has<ComponentInputTargetWaitToAttach>() &&
               piece.Has<ComponentObjectActive>();
    }

    // Pauses the scene, waits for the answer and resumes play before the accepted pieces are sent
    // off.
    Task<> InvokeDialog(Pieces pieces) {
        TriggerState(KeyStateSceneGame::StateGamePause);
        bool accepted = false;
        try {
            accepted = co_await _confirmation.ShowConfirmation();
        } catch (const OperationCanceled&) {
            // Has to be caught ahead of the general handler, which would treat a cancellation as a
            // refusal. Rethrowing skips the rest of the method: play is not resumed from here and
            // no piece is returned.
            throw;
        } catch (...) {
            // Play goes on, as after a refusal.
            RirEreruv::Exception(std::current_exception());
        }
        // Reached after a yes, a no and a reported failure alike, so the scene does not remain
        // paused in these cases.
        TriggerState(KeyStateSceneGame::StateGamePlaying);
        if (accepted) Return(*pieces);
        PoolList<EcsEntity>::Recycle(pieces);
    }

    /// The pieces found at the press: nothing moves them while the dialog holds play.
    void Return(const std::vector<EcsEntity>& pieces) {
        // Both steps belong together: `SystemReturnPuzzle` picks the pieces by this marker and
        // takes from the request just their number. With 4 pieces and half a second, it starts
        // from a step of 0.125 seconds.
        MarkEntitiesToReturn(pieces);
        _world.Publish(RequestSinglePuzzlesReturn{static_cast<int>(pieces.size())});
    }

    static void MarkEntitiesToReturn(const std::vector<EcsEntity>& pieces) {
        for (const EcsEntity& piece : pieces) piece.Set<MarkerReturnPuzzle>();
    }

    // Does nothing when the scene has no state graph at the moment; the dialog then runs without a
    // pause.
    void TriggerState(std::string state) {
        if (const Handle<IContainerGraphStates> graph = _executorGraphStates.GetGraphStatesScene())
            graph->TriggerState(std::move(state));
    }

    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
    ICommandShowConfirmationReturnPuzzle& _confirmation;
    IExecutorGraphStates& _executorGraphStates;
    EcsFilter _pressed;
};

// Sends one analytics event per `EventTryReturn`, including those that found no piece.
class SystemAnalyticsPuzzleReturn final : public IEcsSystem {
public:
    SystemAnalyticsPuzzleReturn(EcsWorld& world, IServiceAnalyticEvents& serviceAnalyticEvents,
                                IProviderValue<ConfigScreenGame>& config)
        : _world(world), _serviceAnalyticEvents(serviceAnalyticEvents), _config(config) {}

    void OnUpdate(float) override {
        const auto& tries = _world.Published<EventTryReturn>();
        if (tries.IsEmpty()) return;
        const bool showDialog = _config.Value().puzzleReturn.showDialog;
        for (const EventTryReturn& attempt : tries)
            _serviceAnalyticEvents.SendEvent(
                EventAnalyticsPuzzleReturnGameScreen(attempt.puzzleCount, showDialog));
    }

private:
    EcsWorld& _world;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IProviderValue<ConfigScreenGame>& _config;
};

}  // namespace

void InstallerCommandShowConfirmationReturnPuzzles::InstallBindings(Container& container) {
    // Binds this dialog's view model config for the command alone, so other classes that ask for
    // an `IProviderConfigViewModelAsync` do not receive it.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_return_pieces"))
        .OnlyFor<CommandShowConfirmationReturnPuzzle>();
    container.Bind<CommandShowConfirmationReturnPuzzle>().As<ICommandShowConfirmationReturnPuzzle>();
}

void InstallerButtonReturnPuzzles::InstallBindings(Container& container) {
    BindSystems<InitializerPuzzleReturn, SystemRequestReturnPuzzles>(container);
}

// Installed apart from the button: without this system `EventTryReturn` is still raised, and the
// return works the same.
void InstallerReturnPuzzlesAnalytics::InstallBindings(Container& container) {
    BindSystem<SystemAnalyticsPuzzleReturn>(container);
}

}  // namespace jigsaw::inline features
