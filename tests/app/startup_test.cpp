/*
 * Drives start-up, quit, pause, date changes, the main-thread dispatcher and container ordering,
 * stepping time by hand. The StartUp fixture puts an event bus into a project container, and
 * Record turns chosen messages into lines of heard, so that one list shows the order across
 * services. Steps bound into stages begin after project.Start, as frames or seconds pass. The
 * dispatcher tests spawn scene objects instead, and the ordering test watches the counters of a
 * shared pool.
 */
#include <thread>

#include "app/startup/container_order.hpp"
#include "app/startup/initializable_context.hpp"
#include "app/startup/initializable_engine_services.hpp"
#include "app/startup/main_thread_dispatcher.hpp"
#include "app/startup/service_app_life_cycle.hpp"
#include "app/startup/service_app_pause.hpp"
#include "app/time/controller_event_date_changed.hpp"
#include "engine/host/application.hpp"
#include "engine/task/time.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/events_app.hpp"
#include "support/runtime_test.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

// One Run serves both interfaces, so the same step can be bound to a project stage or to a scene.
// The default returns an empty task, which counts as finished.
struct Step : IInitializableProject, IInitializableContext {
    Task<> InitializeProject() override { return Run(); }
    Task<> InitializeContext() override { return Run(); }
    virtual Task<> Run() { return {}; }
};
struct Quick : Step {};
struct Slow : Step {
    Task<> Run() override { return Delay(1); }
};
struct Broken : Step {
    // Run is no coroutine, so the exception leaves the call itself and not an awaited task. The
    // runner has to catch it there.
    Task<> Run() override { throw std::runtime_error("broken"); }
};
// The line is recorded when Run is called, before the delay, which places the call among the
// announcements. said is static because the container makes the step and the test has no instance
// to set.
struct Talking : Step {
    Task<> Run() override {
        said->push_back("talking runs");
        return Delay(1);
    }
    static inline std::vector<std::string>* said = nullptr;
};

class StartUp : public RuntimeTest {
protected:
    StartUp() {
        project.BindInstance(bus).As<IEventBus>();
        InstallerAppLifeCycle::Install(project);
    }

    // Message cannot be deduced from a lambda, so callers name it. The listener keeps this and
    // writes into heard, which is declared before bus and project and so outlives them.
    template <class Message>
    void Record(std::function<std::string(const Message&)> describe) {
        bus.Register<Message>([this, describe](const Message& event) { heard.push_back(describe(event)); });
    }

    std::vector<std::string> heard;
    EventBus bus;
    Container project;
};

TEST_F(StartUp, StagesFollowEachOtherAndTheSceneWaitsForThem) {
    Record<EventInitializableBegin>([](const auto& event) { return "+" + event.Name; });
    Record<EventInitializableEnd>([](const auto& event) { return "-" + event.Name; });
    Record<EventProjectInitialized>(
        [](const auto& event) { return "project " + std::to_string(event.TimeSpan.Seconds()); });
    Record<EventContextInitialized>([](const auto&) { return "scene"; });
    DiExtensions::BindContainerInitializables(project, [](Container& stage) {
        DiExtensions::BindInitializableProject<Slow>(stage);
        DiExtensions::BindInitializableProject<Broken>(stage);
    });
    DiExtensions::BindContainerInitializables(project, DiExtensions::BindInitializableProject<Quick>);
    Container scene(&project);
    scene.Bind<InitializableContext>().As<IInitializable>();
    scene.Bind<InitializableWaitInitializationProject>().As<IInitializableContext>();
    scene.Bind<Broken>().As<IInitializableContext>();
    scene.Bind<Quick>().As<IInitializableContext>();

    project.Start();
    scene.Start();
    EXPECT_THAT(heard, ElementsAre());
    Seconds(2);

    // Slow and Broken share a stage, so they start together, and Quick's stage waits out Slow's
    // second, which is the 1 in the project line. A failed project step still gets its end event,
    // a failed scene step gets none, and in both places the rest goes on. Scene steps follow one
    // another, so waiting for the project holds back Broken and Quick.
    EXPECT_THAT(heard,
                ElementsAre("+Slow", "+Broken", "-Broken", "+InitializableWaitInitializationProject", "-Slow",
                            "+Quick", "-Quick", "project 1", "-InitializableWaitInitializationProject",
                            "+Broken", "+Quick", "-Quick", "scene"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken", "broken"));
}

TEST_F(StartUp, AStepIsAnnouncedOnceStartedAndTheEngineServicesHoldNoStageUp) {
    Talking::said = &heard;
    Record<EventInitializableBegin>([](const auto& event) { return "+" + event.Name; });
    Record<EventInitializableEnd>([](const auto& event) { return "-" + event.Name; });
    Record<EventProjectInitialized>([](const auto&) { return "project"; });
    EngineServicesStandIn services;
    // The lambda is called on the spot, so outcome is its task. It must capture nothing: the
    // closure is gone after this statement, while the coroutine still has its delay to wait out.
    services.outcome = []() -> Task<> {
        co_await Delay(2);
        throw std::runtime_error("no engine services");
    }();
    DiExtensions::BindContainerInitializables(project, [&services](Container& stage) {
        stage.BindInstance(services).As<IEngineServices>();
        DiExtensions::BindInitializableProject<InitializableEngineServices>(stage);
        DiExtensions::BindInitializableProject<Talking>(stage);
    });

    project.Start();
    // Subscribing after Start is still in time, as the steps begin later. This event comes once
    // Run has returned its task, so "talking runs" stands before "started Talking".
    project.Resolve<IContainerInitializableProject>().OnInitializing +=
        [this](IInitializableProject& step) { heard.push_back("started " + TypeNameOf(step)); };
    // Three seconds outlast the two of outcome, so its error is logged although the step ended
    // long before.
    Seconds(3);

    EXPECT_EQ(services.environment, "production");
    EXPECT_THAT(heard, ElementsAre("+InitializableEngineServices", "-InitializableEngineServices",
                                   "started InitializableEngineServices", "+Talking", "talking runs",
                                   "started Talking", "-Talking", "project"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("no engine services"));
}

TEST_F(StartUp, StepsThatNeverWaitTakeNoTimeAndWhoeverWaitsAfterwardsIsDoneAtOnce) {
    std::vector<double> took;
    bus.Register<EventProjectInitialized>(
        [&took](const EventProjectInitialized& event) { took.push_back(event.TimeSpan.TotalSeconds()); });
    DiExtensions::BindContainerInitializables(project, DiExtensions::BindInitializableProject<Quick>);
    DiExtensions::BindContainerInitializables(project, [](Container&) {});
    project.Start();
    auto& runner = project.Resolve<IServiceInitializeProject>();
    // Asked for before start-up is over, this task has to complete with it; one asked for
    // afterwards is complete from the beginning.
    const Task<> early = runner.WaitInitialization();

    Frames(1);
    // The frame that the runner lets go by first is not start-up time.
    EXPECT_THAT(took, ElementsAre(0.0));
    Frames(1);
    EXPECT_TRUE(early.IsCompleted());
    EXPECT_TRUE(runner.WaitInitialization().IsCompleted());
}

TEST_F(StartUp, ThrowingListenerDoesNotCostTheFinalSave) {
    struct Saver : IListenerAppQuit, IFinalizerAppQuit {
        void OnAppQuit() override { throw std::runtime_error("broken"); }
        void FinalizeAppQuit() override { hasSaved = true; }
        bool hasSaved = false;
    } saver;
    // One object is both listener and finalizer, so its own throw in OnAppQuit must not keep
    // FinalizeAppQuit from running.
    project.BindInstance(saver).As<IListenerAppQuit, IFinalizerAppQuit>();
    project.Start();

    Application::OnQuit()();

    EXPECT_TRUE(saver.hasSaved);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(StartUp, PauseBelongsToTheAdUntilTheNextResume) {
    Record<EventAppPauseAd>([](const auto& event) { return event.State ? "ad" : "ad over"; });
    Record<EventAppPausePlayer>([](const auto& event) { return event.State ? "away" : "back"; });
    InstallerServiceAppPause::Install(project);
    project.Start();

    bus.Raise(EventAdFullscreenStarted{});
    // The ad's start claims the first pause and its resume; the second pair belongs to the player.
    for (const bool paused : {true, false, true, false}) Application::OnPause()(paused);

    EXPECT_THAT(heard, ElementsAre("ad", "ad over", "away", "back"));
}

TEST_F(StartUp, DateChangeIsRaisedOnceInEitherDirection) {
    Record<EventDateChanged>([](const auto&) { return DateTime::Now().ToString("dd"); });
    InstallerTime::Install(project);
    project.Start();

    // Starting on the 15th, one hour stays within the day, 72 hours reach the 18th with a single
    // event for three days, and 24 back give the 17th. Three seconds cover several checks, so a
    // repeated event would show.
    for (const int hours : {1, 72, -24}) {
        clock.SetUtcTicks(DateTime::UtcNow().AddHours(hours).Ticks());
        Seconds(3);
    }

    EXPECT_THAT(heard, ElementsAre("18", "17"));
}

// The date is looked at once a second of game time, so the time scale stretches the wait and a date set
// back counts as much as one moved on.
TEST_F(StartUp, DateIsLookedAtOnceASecondOfGameTime) {
    Record<EventDateChanged>([](const auto&) { return "day"; });
    InstallerTime::Install(project);
    project.Start();
    Time::SetScale(0.01f);
    Frames(2);

    clock.SetUtcTicks(DateTime::UtcNow().AddDays(1).Ticks());
    // At scale 0.01, 60 seconds are 0.6 of game time, short of a check; 60 more make 1.2.
    Seconds(60);
    EXPECT_THAT(heard, ElementsAre());
    Seconds(60);
    EXPECT_THAT(heard, ElementsAre("day"));

    Time::SetScale(2);
    clock.SetUtcTicks(DateTime::UtcNow().AddDays(-1).Ticks());
    // At scale 2, 0.6 seconds are 1.2 of game time, enough for the next check.
    Seconds(0.6);
    EXPECT_THAT(heard, ElementsAre("day", "day"));
    Time::SetScale(1);
}

using Dispatcher = SceneTest;

TEST_F(Dispatcher, OnlyTheFirstIsTheInstanceAndWhatIsQueuedFromAnyThreadRunsInItsNextUpdate) {
    SceneObject& first = Spawn("MainThreadDispatcher: {}");
    SceneObject& second = Spawn("MainThreadDispatcher: {}");
    EXPECT_EQ(&MainThreadDispatcher::Instance(), first.GetComponent<MainThreadDispatcher>());

    second.Destroy();
    Frames(1);
    ASSERT_TRUE(MainThreadDispatcher::Exists());

    // Static, so the queued lambdas can use it without a capture; cleared because it keeps its
    // content between runs of the test.
    static std::vector<std::string> ran;
    ran.clear();
    const MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // Joining at once fixes the order: this entry is in the queue before the next is added.
    std::thread([&] { dispatcher.Enqueue([] { ran.push_back("first"); }); }).join();
    dispatcher.Enqueue([&] {
        ran.push_back("second");
        dispatcher.Enqueue([] { ran.push_back("added by the second"); });
    });
    dispatcher.Enqueue([]() -> Task<> {
        ran.push_back("routine starts");
        co_await NextFrame();
        ran.push_back("routine goes on");
    });
    EXPECT_THAT(ran, ElementsAre());
    Frames(1);
    // An entry queued during the update joins the end of the queue, after the routine, and still
    // runs in that update. The routine's second half waits for the next frame.
    EXPECT_THAT(ran, ElementsAre("first", "second", "routine starts", "added by the second"));
    Frames(1);
    EXPECT_THAT(ran,
                ElementsAre("first", "second", "routine starts", "added by the second", "routine goes on"));

    first.Destroy();
    Frames(1);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    EXPECT_THROW(MainThreadDispatcher::Instance(), NullError);
}

using Orders = RuntimeTest;

TEST_F(Orders, ARepeatedKeyKeepsItsLastPositionInADictionaryThatIsBorrowedAndHandedBack) {
    const PoolInternalBase& pool = PoolDictionary<std::string, int>::Internal();
    ContainerOrder order;
    EXPECT_EQ(order.GetOrder("a"), 0);
    // Asking for an order borrows nothing; the dictionary is taken from the pool by the first
    // update.
    EXPECT_EQ(pool.Counters().spawned, 0);
    const std::vector<std::string> first{"b", "a", "b", "c"};
    order.UpdateOrder(first);
    // In b, a, b, c the second b replaces position 0 with 2, leaving a at 1 and c at 3.
    EXPECT_EQ(order.GetOrder("a"), 1);
    EXPECT_EQ(order.GetOrder("b"), 2);
    EXPECT_EQ(order.GetOrder("c"), 3);
    const std::vector<std::string> second{"c"};
    order.UpdateOrder(second);
    // c is now at position 0, and b, no longer listed, also answers 0, so the result does not tell
    // the first key from an unknown one. The spawned count stays at one because the second update
    // borrows no further dictionary.
    EXPECT_EQ(order.GetOrder("c"), 0);
    EXPECT_EQ(order.GetOrder("b"), 0);
    EXPECT_EQ(pool.Counters().spawned, 1);

    order.Dispose();
    EXPECT_EQ(pool.Counters().despawned, 1);
    EXPECT_EQ(order.GetOrder("c"), 0);
}

}  // namespace
}  // namespace jigsaw
