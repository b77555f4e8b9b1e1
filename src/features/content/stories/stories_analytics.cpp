// What analytics hears of the screen: its opening and closing, each story chosen after the first, the end of
// the stories, and puzzles begun or resumed from one.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "collections/disposable_bag.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "levels/state_level_progress.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

namespace {

/// The type that analytics reports for a profile type; null for none, or for one that the map lacks.
Json MappedProfileType(const std::optional<std::string>& profileType) {
    // A missing type and an unmapped one both end as a null value, so the event is still sent with
    // its type key in place.
    const std::optional<std::string> mapped =
        profileType ? KeyAnalyticScreenStories::GetProfileType(*profileType) : std::nullopt;
    return mapped ? Json(*mapped) : Json();
}

// One event serves both opening and closing; _state tells them apart, true for opening.
struct EventAnalyticStoriesShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenStories::EventStories;
    bool _state = false;
    std::optional<std::string> _profileType;

    void BuildEvent(IContainerEventParams& event) const {
        // The helper fills this object in place, and it is then moved into the event under the
        // stories' key.
        Json param = Json::Object();
        ExtensionsEventAnalytic::SetParamShowHideWithValueAndType(param, _state,
                                                                  MappedProfileType(_profileType));
        event.SetParam(SubEventId, std::move(param));
    }
};

// Sent for a chosen story and also when the player runs past the last one; only the method
// differs.
struct EventAnalyticStoriesSelectStory {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenStories::EventStories;
    std::string _keyMethod;

    void BuildEvent(IContainerEventParams& event) const {
        // The method goes out under the Swipe key whatever it is. One that GetKeyMethod does not
        // know is sent as null instead of dropping the event.
        const std::optional<std::string> method = KeyAnalyticScreenStories::GetKeyMethod(_keyMethod);
        event.SetParam(SubEventId,
                       ParamMap({{KeyAnalyticScreenStories::Swipe, method ? Json(*method) : Json()}}));
    }
};

/// A puzzle begun from a story, or resumed:
/// {"puzzle_start" or "puzzle_continue": {"type": mapped profile type, "rotate": "on" or "off"}}.
template <bool Continues>
struct EventAnalyticStoriesPuzzle {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenStories::EventStories;
    // Both members are held by value, so the event does not depend on the bus event that it was
    // made from.
    std::optional<std::string> _profileType;
    StateLevelProgress _stateProgress;

    void BuildEvent(IContainerEventParams& event) const {
        // Picked by the template argument, so the two aliases below differ in this key alone and
        // their parameters cannot drift apart.
        const auto key =
            Continues ? KeyAnalyticScreenStories::PuzzleContinue : KeyAnalyticScreenStories::PuzzleStart;
        event.SetParam(
            SubEventId,
            ParamMap({{key, ParamMap({{KeyAnalyticScreenStories::Type, MappedProfileType(_profileType)},
                                      {KeyAnalyticGame::Rotation, ExtensionsEventAnalytic::GetKeyOnOff(
                                                                      _stateProgress.modeRotation)}})}}));
    }
};
using EventAnalyticStoriesStartPuzzle = EventAnalyticStoriesPuzzle<false>;
using EventAnalyticStoriesContinuePuzzle = EventAnalyticStoriesPuzzle<true>;

// Listens to two sources: the window's own show and hide actions, from construction on, and the
// window's event bus, from Initialize on. Dispose ends both. The handlers hold a plain pointer to
// this object, so it must not go away while either is still registered.
class ControllerAnalyticsScreenStories final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenStories(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics,
                                     IRunnerWorld& runnerWorld)
        : _window(std::move(window)), _analytics(analytics), _runnerWorld(runnerWorld) {
        // Must be matched by the UnRegisterActions in Dispose, with the same receiver and the same
        // table.
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {
        // The bus belongs to this window, so the events come from this screen's bus. Each
        // registration goes into _bag, which Dispose releases together.
        IEventBus& bus = _window->EventBus;
        _bag.Add(bus.Register<EventScreenInvokedStartPuzzle>(
            KeyEventButtonPlay::EventScreenInvokedStartPuzzle,
            [this](const EventScreenInvokedStartPuzzle& event) { OnStartPuzzle(event.StateLevelProgress); }));
        // Any method other than Initial is reported, including one that the analytics map lacks,
        // which then goes out as null.
        _bag.Add(bus.Register<EventScreenInvokedSelectStory>(
            KeyEventStories::EventScreenInvokedSelectStory,
            [this](const EventScreenInvokedSelectStory& event) {
                // The story shown as the screen opens is no choice of the player's.
                if (event.Method != KeyMethodSelectStory::Initial)
                    _analytics.SendEvent(EventAnalyticStoriesSelectStory{event.Method});
            }));
        // Reaching the end is reported as a selection too, with the method that led there. There
        // is no check for Initial here.
        _bag.Add(bus.Register<EventScreenInvokedBackOnNoNextStory>(
            KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory,
            [this](const EventScreenInvokedBackOnNoNextStory& event) {
                _analytics.SendEvent(EventAnalyticStoriesSelectStory{event.Method});
            }));
    }

    void Dispose() override {
        WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions);
        _bag.Dispose();
    }

private:
    // The profile type is read at the moment of sending. If the player moves to another profile
    // while the screen is open, the closing event carries that profile's type and not the one
    // reported at opening.
    void OnWindowShow() { _analytics.SendEvent(EventAnalyticStoriesShowHide{true, GetProfileType()}); }
    void OnWindowHide() { _analytics.SendEvent(EventAnalyticStoriesShowHide{false, GetProfileType()}); }

    // Saved progress decides the event: 0 counts as a start, and any other value as a continued
    // puzzle. The whole state is passed on because the event also reports its rotation mode.
    void OnStartPuzzle(const StateLevelProgress& state) {
        if (state.progress != 0)
            _analytics.SendEvent(EventAnalyticStoriesContinuePuzzle{GetProfileType(), state});
        else
            _analytics.SendEvent(EventAnalyticStoriesStartPuzzle{GetProfileType(), state});
    }

    /// The selected profile's type; none while no profile is selected.
    std::optional<std::string> GetProfileType() const {
        // The selection lives in the screen's world as an entity with MarkerProfileSelected. There
        // may be no world or no such entity, for instance around opening and closing; the event is
        // then sent with a null type.
        EcsWorld* world = _runnerWorld.World();
        if (!world) return std::nullopt;
        const EcsEntity selected = world->Filter().With<MarkerProfileSelected>().First();
        if (!selected) return std::nullopt;
        return selected.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType;
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;
    IRunnerWorld& _runnerWorld;
    DisposableBag _bag;

    // Opening is reported once the window has finished showing, closing as soon as it starts to
    // hide. The constructor and Dispose share this table, so an action added here is both
    // registered and unregistered.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsScreenStories> WindowActions[]{
        {WindowEvent::OnShowEnd, &ControllerAnalyticsScreenStories::OnWindowShow},
        {WindowEvent::OnHideBegin, &ControllerAnalyticsScreenStories::OnWindowHide},
    };
};

// Sits on the same object as the window: the required WindowWidgets is looked up there and handed
// to the controller as an argument.
struct InstallerScreenStoriesAnalytics final : Installer {
    static void Describe(Fields<InstallerScreenStoriesAnalytics>&) {}
    void InstallBindings(Container& container) override {
        // Bound only under its lifecycle interfaces, since no other class calls it. NonLazy has it
        // built without being asked for, and its constructor must run for the window actions to be
        // registered.
        container.Bind<ControllerAnalyticsScreenStories>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

}  // namespace

JIGSAW_TYPE(InstallerScreenStoriesAnalytics);

}  // namespace jigsaw::inline features
