// The start screen's buttons: play, continue and starting again.

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "features/start/screen/start_screen_lookup.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {
namespace {

using start_screen_detail::FirstWith;

// Put on the play and the continue button alike, so SystemButtonPlay handles a press of either
// without telling them apart.
struct MarkerButtonPlay {};
// Marks the entity of a button's spinner, by which ShowSpinners finds the spinners of all buttons
// that have one.
struct MarkerViewPlayLoading {};

/// The deepest page open in a window, or the window itself.
std::string GetWidgetIdOpened(const WindowWidgets* window) {
    // A null window is an expected input: the provider for the previous window passes one when its
    // cast fails. The placement is then empty.
    if (!window) return {};
    const ViewModelPtr opened = window->GetViewModelPageCurrentlyOpened(/*deepRecursive*/ true);
    return opened ? opened->WidgetId() : "";
}

// Names the place after the page open at the time of the call, not at construction, so moving
// between pages inside the window changes the result.
class ProviderPlacementStartPuzzleFromWindow final : public IProviderPlacementStartPuzzle {
public:
    explicit ProviderPlacementStartPuzzleFromWindow(WindowWidgets& window) : _window(window) {}
    PlacementStartPuzzle GetPlacement(EcsWorld&) override {
        return {.placement = GetWidgetIdOpened(&_window)};
    }

private:
    WindowWidgets& _window;
};

class ProviderPlacementStartPuzzleFromPreviousWindow final : public IProviderPlacementStartPuzzle {
public:
    explicit ProviderPlacementStartPuzzleFromPreviousWindow(IServiceNavigation& serviceNavigation)
        : _serviceNavigation(serviceNavigation) {}
    PlacementStartPuzzle GetPlacement(EcsWorld&) override {
        // The cast yields null if there is no previous window or it is of another type, and the
        // placement then comes out empty.
        return {.placement = GetWidgetIdOpened(
                    dynamic_cast<const WindowWidgets*>(_serviceNavigation.GetWindowPrevious()))};
    }

private:
    IServiceNavigation& _serviceNavigation;
};

/// The play and the continue button start the same way; each names its label's text.
class InitializerViewButtonStart : public IEcsInitializer {
protected:
    // Protected, because the class is meant to be used through the two subclasses, which supply
    // the label's key.
    InitializerViewButtonStart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButton,
                               std::string keyLabel)
        : _world(world), _window(window), _idButton(configIdButton), _keyLabel(std::move(keyLabel)) {}

public:
    void OnAwake() override {
        auto* view = _window.GetLayoutComponent<ComponentButtonStartLevel>(_idButton.id);
        // A layout may lack this component or its button; no entity is made then, and the systems
        // simply find nothing to react to.
        if (!view || !view->componentButton) return;
        ExtensionsEntityButton::CreateEntityButton(_world, *view->componentButton).Set<MarkerButtonPlay>();
        // Label and spinner are optional, each tested by itself. The text is requested by key, not
        // set here, together with the format that the view supplies.
        if (view->componentLabelPlay)
            _world.Publish(RequestLabelUpdateByKey{
                ExtensionsEntityLabel::CreateEntityLabel(_world, *view->componentLabelPlay), _keyLabel,
                view->formatLabel});
        // The spinner gets an entity of its own, apart from the button's, so that its activity can
        // be switched without touching the button.
        if (view->componentSpinner)
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                _world.CreateEntity(MarkerViewPlayLoading{}), *view->componentSpinner);
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idButton;
    std::string _keyLabel;
};

// Adds only the label's key. Being a type of its own, it can be bound beside the continue variant,
// each with its own component id.
class InitializerViewButtonPlay final : public InitializerViewButtonStart {
public:
    InitializerViewButtonPlay(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButtonPlay)
        : InitializerViewButtonStart(world, window, configIdButtonPlay, KeyLocalization::PhrasesPlay) {}
};

class InitializerViewButtonContinue final : public InitializerViewButtonStart {
public:
    InitializerViewButtonContinue(EcsWorld& world, WindowWidgets& window,
                                  ConfigIdComponent configIdButtonContinue)
        : InitializerViewButtonStart(world, window, configIdButtonContinue,
                                     KeyLocalization::PhrasesContinue) {}
};

// Runs a start from press to result. OnUpdate checks what is needed, announces the start and
// launches Start, which waits for preloading if necessary, blocks the interface and invokes the
// command. A newer press, or a press of another button, cancels a start that is still pending.
class SystemButtonPlay final : public IEcsSystem {
public:
    SystemButtonPlay(EcsWorld& world, ICommandStartPuzzle& commandStartPuzzle,
                     IProviderPlacementStartPuzzle& providerPlacementStartPuzzle, WindowWidgets& window)
        : _world(world),
          _commandStartPuzzle(commandStartPuzzle),
          _providerPlacementStartPuzzle(providerPlacementStartPuzzle),
          _window(window),
          _pressed(world.Filter().With<MarkerButtonPlay, SignalButtonInvoked>()),
          _pressedOther(world.Filter().With<SignalButtonInvoked>().Without<MarkerButtonPlay>()) {}

    void OnUpdate(float) override {
        // Another button pressed during the wait means the player has turned to something else, so
        // the pending start is given up. The exchange empties _start as it cancels, so the same
        // source is not cancelled again on a later update.
        if (!_pressedOther.IsEmpty() && _start) std::exchange(_start, {})->Cancel();
        if (_pressed.IsEmpty()) return;

        const EcsEntity options = FirstWith<MarkerOptionsSetupPuzzle>(_world);
        if (!options) return ReportMissingEntity("entityPuzzleOptions");
        const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
        if (!level) return ReportMissingEntity("entityLevel");
        const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
        // Unlike the two lookups above, a missing progress entity is not reported; the press is
        // just ignored.
        if (!progress) return;

        // Done after the checks, so a press that cannot be carried out leaves an earlier start
        // running.
        if (_start) _start->Cancel();
        _start = std::make_shared<CancellationSource>();
        // Raised before any waiting, so listeners, analytics among them, hear of the press even if
        // the start is later cancelled or fails.
        _window.EventBus.Raise(
            KeyEventButtonPlay::EventScreenInvokedStartPuzzle,
            EventScreenInvokedStartPuzzle{progress.Get<MarkerPuzzleProgress>().stateLevelProgress});
        // Passes the options shown, not those kept for the next selection: a saved run continues
        // with its own set-up.
        Start(level.Get<MarkerLevelSelected>().ModelLevel, options.Get<MarkerOptionsSetupPuzzle>().Options,
              _start)
            .Forget();
    }

    void Dispose() override {
        // Ends a wait for preloading, so that Start returns before it reaches the world or the
        // interface.
        if (_wait) _wait->Cancel();
    }

private:
    // The parameters are taken by value because the coroutine outlives the call. Copies in its
    // frame also keep a later change of level or options from altering a start that is already
    // waiting.
    Task<> Start(ModelLevel level, OptionsSetupPuzzle options, std::shared_ptr<CancellationSource> start) {
        bool waited = false;
        if (_commandStartPuzzle.ShouldWaitPreloading(level)) {
            waited = true;
            if (!co_await WaitPreloading(level)) co_return;
        }
        // Must come after the wait, during which another press may have cancelled this start.
        // Passing it also means that _start is still this start's source, since OnUpdate cancels
        // the old source whenever it drops or replaces it, and nothing suspends before the token
        // is read below.
        if (start->IsCancellationRequested()) co_return;

        // Blocked only now, not while preloading: the buttons have to stay live during the wait
        // for a press elsewhere to cancel the start.
        ExtensionsEntityInteractable::SetInteractablesActive(_world, false);
        RequestStartPuzzle request{level, options, GetPlacement(), waited};
        // Stays false if the command throws, so an exception leads to the same recovery as a
        // refusal.
        bool started = false;
        try {
            started = co_await _commandStartPuzzle.Invoke(std::move(request), _start->Token());
        } catch (...) {
            RirEreruv::Exception(std::current_exception());
        }
        // After a successful start the interface stays blocked. After a failure it is released so
        // that the player can try again, unless the world was disposed while the command ran.
        if (!started && !_world.IsDisposed())
            ExtensionsEntityInteractable::SetInteractablesActive(_world, true);
    }

    /// Each wait has its own source, so that a later one cannot end an earlier one's.
    Task<bool> WaitPreloading(ModelLevel level) {
        if (_wait) _wait->Cancel();
        // The local copy keeps this wait's source alive and identifiable after a newer wait has
        // replaced the member.
        const auto wait = _wait = std::make_shared<CancellationSource>();
        ShowSpinners(true);
        co_await _commandStartPuzzle.WaitPreloading(level, wait->Token());
        // A cancelled wait leaves the spinners as they are: either a newer wait has taken them
        // over and will hide them itself, or the system is being disposed. Hiding them here would
        // make them vanish while the newer wait still runs.
        if (wait->IsCancellationRequested()) co_return false;
        ShowSpinners(false);
        if (_wait == wait) _wait.reset();
        co_return true;
    }

    void ShowSpinners(bool shown) {
        // Without spinner entities the loop does nothing, so layouts that have no spinner need no
        // special case.
        for (const EcsEntity spinner : _world.Filter().With<MarkerViewPlayLoading>())
            _world.Publish(RequestWindowObjectActivity{.Entity = spinner, .Value = shown});
    }

    // A placement given in the screen's context takes precedence over the provider's. The context
    // may be absent, as may the component in it.
    PlacementStartPuzzle GetPlacement() {
        const ContextPtr context = _window.ViewModel() ? _window.ViewModel()->Context() : nullptr;
        const std::optional<ComponentContextPlacementStartPuzzle> given =
            context ? context->TryGetComponent<ComponentContextPlacementStartPuzzle>() : std::nullopt;
        // A named placement is taken whole, with its parameter, even if that is empty.
        if (given && !given->Placement.placement.empty()) return given->Placement;
        PlacementStartPuzzle placement = _providerPlacementStartPuzzle.GetPlacement(_world);
        // A parameter given without a name is joined to the provider's name. Given {"", "p"} and a
        // provider that answers {"w", ""}, the result is {"w", "p"}.
        if (given && !given->Placement.placementParam.empty())
            placement.placementParam = given->Placement.placementParam;
        return placement;
    }

    EcsWorld& _world;
    ICommandStartPuzzle& _commandStartPuzzle;
    IProviderPlacementStartPuzzle& _providerPlacementStartPuzzle;
    WindowWidgets& _window;
    EcsFilter _pressed;
    EcsFilter _pressedOther;
    // The source of the latest start, shared with its coroutine so that the coroutine can still
    // check it after this member has moved on.
    std::shared_ptr<CancellationSource> _start;
    std::shared_ptr<CancellationSource> _wait;
};

// Binds the play button's view, the system that starts puzzles and, depending on the flags, the
// source of the placement.
struct InstallerButtonPlay final : Installer {
    static void Describe(Fields<InstallerButtonPlay>& fields) {
        fields("configIdButtonPlay", &InstallerButtonPlay::configIdButtonPlay);
        fields("getStartPlaceFromWindow", &InstallerButtonPlay::getStartPlaceFromWindow);
        fields("getStartPlaceFromWindowPrevious", &InstallerButtonPlay::getStartPlaceFromWindowPrevious);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonPlay>(container).WithArguments(configIdButtonPlay);
        // The window itself wins if both flags are set. With neither set nothing is bound here,
        // and as SystemButtonPlay takes the provider by reference, the binding then has to come
        // from another installer.
        if (getStartPlaceFromWindow) {
            container.Bind<ProviderPlacementStartPuzzleFromWindow>().As<IProviderPlacementStartPuzzle>();
        } else if (getStartPlaceFromWindowPrevious) {
            container.Bind<ProviderPlacementStartPuzzleFromPreviousWindow>()
                .As<IProviderPlacementStartPuzzle>();
        }
        BindSystem<SystemButtonPlay>(container);
    }
    ConfigIdComponent configIdButtonPlay;
    bool getStartPlaceFromWindow = false;
    bool getStartPlaceFromWindowPrevious = false;
};

// Adds only the view. A press is handled by the SystemButtonPlay that InstallerButtonPlay binds,
// through the marker both buttons share, so this installer does not start puzzles by itself.
struct InstallerContinueView final : Installer {
    static void Describe(Fields<InstallerContinueView>& fields) {
        fields("configIdButtonContinue", &InstallerContinueView::configIdButtonContinue);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonContinue>(container).WithArguments(configIdButtonContinue);
    }
    ConfigIdComponent configIdButtonContinue;
};

// Starting again.

struct MarkerButtonRestart {};

// Creates the button's entity with a marker other than the play button's. SystemButtonPlay
// therefore counts a press of it as a press elsewhere and cancels a start that is still waiting.
class InitializerViewButtonRestart final : public IEcsInitializer {
public:
    InitializerViewButtonRestart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButton)
        : _world(world), _window(window), _idButton(configIdButton) {}

    void OnAwake() override {
        auto* view = _window.GetLayoutComponent<ComponentButtonRestart>(_idButton.id);
        if (!view || !view->componentButton) return;
        ExtensionsEntityButton::CreateEntityButton(_world, *view->componentButton).Set<MarkerButtonRestart>();
        for (const Handle<TextComponent>& label : view->componentLabels) {
            // Empty handles in the list are skipped, and the remaining labels still get their
            // text.
            if (label)
                _world.Publish(RequestLabelUpdateByKey{
                    ExtensionsEntityLabel::CreateEntityLabel(_world, *label), "Phrases.StartAgain", ""});
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idButton;
};

// Asks before anything is cleared. The press opens the confirmation, and only a positive answer
// publishes the request to clear; the clearing itself is left to whoever handles that request.
class SystemRestartShowConfirmation final : public IEcsSystem {
public:
    SystemRestartShowConfirmation(EcsWorld& world,
                                  ICommandShowConfirmationRestart& commandShowConfirmationRestart)
        : _world(world),
          _commandShowConfirmationRestart(commandShowConfirmationRestart),
          _pressed(world.Filter().With<MarkerButtonRestart, SignalButtonInvoked>()) {}

    void OnUpdate(float) override {
        // The answer comes in a later update, so the task is let go here rather than waited for.
        if (!_pressed.IsEmpty()) Confirm().Forget();
    }

private:
    Task<> Confirm() {
        // A refusal publishes nothing, and the progress stays as it was.
        if (co_await _commandShowConfirmationRestart.ShowConfirmation())
            _world.Publish(RequestProgressClear{});
    }

    EcsWorld& _world;
    ICommandShowConfirmationRestart& _commandShowConfirmationRestart;
    EcsFilter _pressed;
};

// Binds the button's view together with the system that reacts to its marker; one without the
// other would give a button without effect or a system with nothing to hear.
struct InstallerButtonRestart final : Installer {
    static void Describe(Fields<InstallerButtonRestart>& fields) {
        fields("configIdButtonRestart", &InstallerButtonRestart::configIdButtonRestart);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonRestart>(container).WithArguments(configIdButtonRestart);
        BindSystem<SystemRestartShowConfirmation>(container);
    }
    ConfigIdComponent configIdButtonRestart;
};

JIGSAW_TYPE(InstallerButtonPlay);
JIGSAW_TYPE(InstallerContinueView);
JIGSAW_TYPE(InstallerButtonRestart);

}  // namespace

}  // namespace jigsaw::inline features
