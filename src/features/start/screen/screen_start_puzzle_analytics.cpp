// What analytics hears of the start screen.

#include "collections/disposable_bag.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/app_routing/navigate_back_to_main.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/start/screen/start_screen_lookup.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline features {
namespace {

using start_screen_detail::FirstWith;

/// What analytics calls the screen while a puzzle in progress is on view.
constexpr auto KeyScreenContinue = "puzzle_continue_current";
// The fallback name: ScreenKey returns it when the context gives no name and the layout on view is
// not the continue one, or when there is no world or layout to ask.
constexpr auto KeyScreenStart = "puzzle_choice_size";

/// The screen, or one of its layouts, shown or left.
struct EventAnalyticScreenStartPuzzleShowHide {
    // The event types here share this id, so what tells them apart is the parameter that
    // BuildEvent sets.
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string keySubEvent;
    bool state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, keySubEvent, state);
    }
};

/// A puzzle started or continued, with the rotation of its saved run.
struct EventAnalyticScreenStartPuzzleOpenLevel {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string keySubEvent;
    StateLevelProgress stateProgress;
    void BuildEvent(IContainerEventParams& event) const {
        // The outer key names the screen and the inner one the action. With keySubEvent
        // "puzzle_continue_current" the result is puzzle_continue_current: {puzzle_continue:
        // {rotate: ...}}; any other name, including one supplied by the screen's context, gives
        // puzzle_start as the action. The comparison is by text, since keySubEvent is a
        // std::string.
        event.SetParam(keySubEvent,
                       ParamMap({{keySubEvent == KeyScreenContinue ? "puzzle_continue" : "puzzle_start",
                                  ParamMap({{"rotate", ExtensionsEventAnalytic::GetKeyOnOff(
                                                           stateProgress.modeRotation)}})}}));
    }
};

// Carries no screen name of its own: the reset is reported under the continue key even where the
// context renames the screen for the other events.
struct EventAnalyticScreenStartPuzzleResetProgress {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyScreenContinue, "reset_progress");
    }
};

// Turns events on the window's bus into analytics events. Initialize subscribes, each handler
// builds one event, and ScreenKey supplies the name at the moment of sending, so the same window
// can report under different names as its layout changes.
class ControllerAnalyticsScreenStartPuzzle final : public Owner, public IInitializable {
public:
    ControllerAnalyticsScreenStartPuzzle(IServiceAnalyticEvents& serviceAnalyticEvents,
                                         IRunnerWorld& runnerWorld, WindowWidgets& window)
        : _serviceAnalyticEvents(serviceAnalyticEvents), _runnerWorld(runnerWorld), _window(window) {}

    // Must run before the first event of interest is raised, as nothing is sent for earlier ones.
    // The handlers capture this, so the registrations kept in the bag must not outlive the
    // controller.
    void Initialize() override {
        IEventBus& bus = _window.EventBus;
        _disposableBag.Add(bus.Register<EventScreenInvokedStartPuzzle>(
            KeyEventButtonPlay::EventScreenInvokedStartPuzzle,
            [this](const EventScreenInvokedStartPuzzle& event) {
                // The progress comes with the event and is not looked up here, so the rotation
                // reported is that of the state SystemButtonPlay held when the button was pressed.
                _serviceAnalyticEvents.SendEvent(
                    EventAnalyticScreenStartPuzzleOpenLevel{ScreenKey(), event.StateLevelProgress});
            }));
        _disposableBag.Add(bus.Register<EventScreenPuzzleProgressClear>(
            KeyEventPuzzleProgress::EventScreenPuzzleProgressClear,
            [this](const EventScreenPuzzleProgressClear&) {
                _serviceAnalyticEvents.SendEvent(EventAnalyticScreenStartPuzzleResetProgress{});
            }));
        _disposableBag.Add(bus.Register<EventScreenStartPuzzleLayoutShowHide>(
            KeyEventScreenStartPuzzleLayout::EventScreenStartPuzzleLayoutShowHide,
            [this](const EventScreenStartPuzzleLayoutShowHide& event) { SendShowHide(event.State); }));
        // Leaving by either way back is reported as a hide. These two registrations take no key,
        // unlike the three above.
        _disposableBag.Add(bus.Register<EventScreenNavigateBack>(
            [this](const EventScreenNavigateBack&) { SendShowHide(false); }));
        _disposableBag.Add(bus.Register<EventScreenNavigateBackMain>(
            [this](const EventScreenNavigateBackMain&) { SendShowHide(false); }));
    }

private:
    void SendShowHide(bool state) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticScreenStartPuzzleShowHide{ScreenKey(), state});
    }

    // Picks the name in order of precedence: a non-empty name from the context, then the continue
    // key if that layout is on view, then the start key. Each source may be absent, and the next
    // one is then tried.
    std::string ScreenKey() const {
        const ContextPtr context = _window.ViewModel() ? _window.ViewModel()->Context() : nullptr;
        if (context) {
            const std::string& name = context->GetComponent<ComponentContextOptionsScreenStartPuzzle>()
                                          .OptionsScreenStartPuzzle.analyticScreenName;
            // An empty name counts as none given, so a screen opened with options but no analytics
            // name is still reported by its layout.
            if (!name.empty()) return name;
        }
        if (EcsWorld* world = _runnerWorld.World()) {
            const EcsEntity layout = FirstWith<MarkerLayoutPlay>(*world);
            // The entity is tested before Get, because a world may hold no layout yet; the start
            // key is used in that case.
            if (layout && layout.Get<MarkerLayoutPlay>().KeyLayout ==
                              KeyEventScreenStartPuzzleLayout::KeyLayoutContinue)
                return KeyScreenContinue;
        }
        return KeyScreenStart;
    }

    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IRunnerWorld& _runnerWorld;
    WindowWidgets& _window;
    // Holds what Register returned for the handlers, tying the subscriptions to this object.
    DisposableBag _disposableBag;
};

struct InstallerScreenStartPuzzleAnalytics final : Installer {
    static void Describe(Fields<InstallerScreenStartPuzzleAnalytics>&) {}
    void InstallBindings(Container& container) override {
        // Bound under the interface that declares Initialize, which is where the subscribing is
        // done; constructing the controller alone would register nothing on the bus.
        container.Bind<ControllerAnalyticsScreenStartPuzzle>().As<IInitializable>().NonLazy();
    }
};

JIGSAW_TYPE(InstallerScreenStartPuzzleAnalytics);

}  // namespace

}  // namespace jigsaw::inline features
