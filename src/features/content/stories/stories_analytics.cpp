// What analytics hears of the screen: its opening and closing, each story chosen after the first, the end of
// the stories, and puzzles begun or resumed from one.

#include <optional>
#include <string>
#include <vector>

#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/entity/world.hpp"
#include "engine/reflect/fields.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

namespace {

struct EventAnalyticStories {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenStories::EventStories;
    Json value;
    void BuildEvent(ContainerEventParams& event) const { event.SetParam(SubEventId, value); }
};

Json OrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json();
}

class ControllerAnalyticsScreenStories final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenStories(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics,
                                     IRunnerWorld& runnerWorld)
        : _window(std::move(window)), _analytics(analytics), _runnerWorld(runnerWorld) {
        WindowSystem::RegisterAction(*_window, WindowEvent::OnShowEnd,
                                     {this, &ControllerAnalyticsScreenStories::OnWindowShow});
        WindowSystem::RegisterAction(*_window, WindowEvent::OnHideBegin,
                                     {this, &ControllerAnalyticsScreenStories::OnWindowHide});
    }

    void Initialize() override {
        IEventBus& bus = _window->EventBus();
        _bag.push_back(bus.Register<EventScreenInvokedStartPuzzle>(
            KeyEventButtonPlay::EventScreenInvokedStartPuzzle,
            [this](const EventScreenInvokedStartPuzzle& event) {
                const bool continues = event.StateLevelProgress.progress != 0;
                Send(
                    ParamMap({{continues ? KeyAnalyticScreenStories::PuzzleContinue
                                         : KeyAnalyticScreenStories::PuzzleStart,
                               ParamMap({{KeyAnalyticScreenStories::Type, OrNull(ProfileType())},
                                         {"rotate", GetKeyOnOff(event.StateLevelProgress.modeRotation)}})}}));
            }));
        _bag.push_back(
            bus.Register<EventScreenInvokedSelectStory>(KeyEventStories::EventScreenInvokedSelectStory,
                                                        [this](const EventScreenInvokedSelectStory& event) {
                                                            if (event.Method != KeyMethodSelectStory::Initial)
                                                                SendSwipe(event.Method);
                                                        }));
        _bag.push_back(bus.Register<EventScreenInvokedBackOnNoNextStory>(
            KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory,
            [this](const EventScreenInvokedBackOnNoNextStory& event) { SendSwipe(event.Method); }));
    }

    void Dispose() override {
        if (_window) {
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnShowEnd,
                                           {this, &ControllerAnalyticsScreenStories::OnWindowShow});
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnHideBegin,
                                           {this, &ControllerAnalyticsScreenStories::OnWindowHide});
        }
        _bag.clear();
    }

private:
    void OnWindowShow() { SendShowHide(true); }
    void OnWindowHide() { SendShowHide(false); }

    void SendShowHide(bool shown) {
        Send(ParamMap(
            {{GetKeyShowHide(shown), ParamMap({{KeyAnalyticScreenStories::Type, OrNull(ProfileType())}})}}));
    }
    void SendSwipe(const std::string& method) {
        Send(ParamMap(
            {{KeyAnalyticScreenStories::Swipe, OrNull(KeyAnalyticScreenStories::GetKeyMethod(method))}}));
    }
    void Send(Json value) { _analytics.SendEvent(EventAnalyticStories{std::move(value)}); }

    /// Mapped; none while no profile is selected.
    std::optional<std::string> ProfileType() const {
        EcsWorld* world = _runnerWorld.World();
        if (!world) return std::nullopt;
        const EcsEntity selected = world->Filter().With<MarkerProfileSelected>().First();
        if (!selected) return std::nullopt;
        return KeyAnalyticScreenStories::GetProfileType(
            selected.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType);
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;
    IRunnerWorld& _runnerWorld;
    std::vector<Subscription> _bag;
};

struct InstallerScreenStoriesAnalytics final : Installer {
    static void Describe(Fields<InstallerScreenStoriesAnalytics>&) {}
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenStories>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

}  // namespace

JIGSAW_TYPE(InstallerScreenStoriesAnalytics);

}  // namespace jigsaw::inline features
