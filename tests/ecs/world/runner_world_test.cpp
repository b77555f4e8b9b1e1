/*
 * Checks when a runner updates, holds and ends its world, and which application events reach that
 * world. The systems here write a word into a shared journal at each stage of their life, and the
 * tests compare the words and their order. The runner lives in a window's container, whose parent
 * is the scene's container with the event bus and the journal. A test usually makes a world,
 * switches the runner active, lets frames pass and then takes the journal.
 */
#include "ecs/world/runner_world.hpp"

#include "app/startup/service_app_life_cycle.hpp"
#include "app/startup/service_app_pause.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/host/application.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

// Used in three ways: as a component on an entity, as a published request, and as a resource held
// for a world.
struct Signal {};

// Notes whether its world was there by the time it awoke.
struct InitializerNoting final : IEcsInitializer {
    explicit InitializerNoting(Journal& journal) : journal(journal) {}
    void OnAwake() override { journal.push_back(World() ? "initializer" : "initializer without a world"); }
    Journal& journal;
};

// Notes its awakening, updates and disposal. A published Signal makes it destroy its own world in
// the middle of an update, while a Signal on an entity changes the word it writes.
struct SystemNoting final : IEcsSystem {
    SystemNoting(EcsWorld& world, Journal& journal, IRunnerWorld& runner)
        : world(world), journal(journal), runner(runner) {}
    // The group hands each member its world before it awakens.
    void OnAwake() override { journal.push_back(World() == &world ? "awake" : "awake in another world"); }
    void OnUpdate(float) override {
        // The world is read again on the next line, so the runner has to keep it alive until this
        // update is over.
        if (world.Requests<Signal>().ConsumeAll()) runner.DestroyWorld();
        journal.push_back(world.Filter().With<Signal>().IsEmpty() ? "update" : "signal");
    }
    void Dispose() override { journal.push_back("dispose"); }

    EcsWorld& world;
    Journal& journal;
    IRunnerWorld& runner;
};

/// Updates while its world is held too.
struct SystemNotingHeld final : IEcsSystem {
    explicit SystemNotingHeld(Journal& journal) : journal(journal) {}
    bool UpdatesWhileHeld() const override { return true; }
    void OnUpdate(float) override { journal.push_back("held"); }
    Journal& journal;
};

// Starts a window with a world that is not active yet. The extra system has to be bound before the
// window starts, which is why it is chosen through the constructor.
class Runner : public RuntimeTest {
protected:
    explicit Runner(bool withHeld = false) {
        scene.BindInstance(bus).As<IEventBus>();
        scene.BindInstance(journal);
        // The scene's own world: none of this may reach the window's.
        BindSystems<InitializerNoting, SystemNoting>(scene);
        BindRunnerWorld(window);
        // The cleanup comes after the noting system, so a Signal is seen for one update and then
        // removed. The initializer is bound last to show that it still awakens first.
        BindSystems<SystemNoting, SystemCleanup<Signal>, InitializerNoting>(window);
        if (withHeld) BindSystem<SystemNotingHeld>(window);
        window.Start();
        runner = &window.Resolve<IRunnerWorld>();
        runner->CreateWorld();
    }

    // Empties the journal, so each expectation covers only what happened since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    // Lets the world awaken and run a frame, and drops the words of that start.
    void Activate() {
        runner->SetActive(true);
        Frames();
        Take();
    }

    // The bus and the journal come before the containers and therefore outlive them, as the
    // systems hold references to the journal. The window goes before its parent, the scene.
    EventBus bus;
    Journal journal;
    Container scene;
    Container window{&scene};
    IRunnerWorld* runner = nullptr;
};

TEST_F(Runner, RunsItsOwnMembersWhileActiveInitialisersFirst) {
    // The Signal waits through the inactive frame, in which nothing even awakens. The first active
    // frame sees it and cleans it up, so the second one notes a plain update.
    runner->World()->CreateEntity(Signal{});
    Frames();
    EXPECT_THAT(Take(), IsEmpty());
    runner->SetActive(true);
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("initializer", "awake", "signal", "update"));
}

TEST_F(Runner, SecondWorldEndsTheFirstAndStaysActive) {
    Activate();
    // The new world takes over the active state, with no second call to SetActive.
    runner->CreateWorld();
    Frames();
    EXPECT_THAT(Take(), ElementsAre("dispose", "initializer", "awake", "update"));
}

TEST_F(Runner, TicksOnceMoreOnLeavingAndEndsOnQuit) {
    Activate();
    // Coming back changes nothing for a world that is already running.
    bus.Raise(EventAppPause{.Paused = false});
    bus.Raise(EventAppFocus{.Focused = true});
    EXPECT_THAT(Take(), IsEmpty());
    // Losing the focus and pausing tick the world once each, without waiting for a frame. The
    // frame after the quit adds no update.
    bus.Raise(EventAppFocus{.Focused = false});
    bus.Raise(EventAppPause{.Paused = true});
    bus.Raise(EventAppQuit{});
    Frames();
    EXPECT_THAT(Take(), ElementsAre("update", "update", "dispose"));
}

TEST_F(Runner, SystemMayDestroyTheWorldWhoseResourcesGoLast) {
    Activate();
    // The callback runs when the resource is released, which has to be after the systems of its
    // world are disposed, as they may still use it.
    WindowSystemResources::Current().New(runner->World(), std::make_shared<Signal>(),
                                         [this] { journal.push_back("release"); });
    // The system destroys the world during its next update. That update is still noted, and the
    // second frame finds no world.
    runner->World()->Publish<Signal>();
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("update", "dispose", "release"));
    EXPECT_EQ(runner->World(), nullptr);
}

class RunnerHeld : public Runner {
protected:
    RunnerHeld() : Runner(/*withHeld*/ true) {}
};

// Inactive, a world is held: the systems that update while held do, once all have awakened, and the frame
// does not end, so the others find what was left for them when play goes on.
TEST_F(RunnerHeld, RunsOnlyItsSystemsThatUpdateWhileHeldAndEndsNoFrame) {
    // The world has never been active, so its systems have not awakened, and even the one that
    // updates while held stays quiet.
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
    Activate();
    runner->SetActive(false);
    runner->World()->CreateEntity(Signal{});
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("held", "held"));
    runner->SetActive(true);
    Frames(2);
    // The Signal made while held was not cleaned up, so the first active frame still finds it.
    // Within a frame the two systems follow the order of their binding.
    EXPECT_THAT(Take(), ElementsAre("signal", "held", "update", "held"));
}

// Writes down the events published into its world. Within one update the words are grouped by
// kind, pauses first and focus last, whatever order the events were raised in.
struct SystemHearingPauses final : IEcsSystem {
    SystemHearingPauses(EcsWorld& world, Journal& journal) : world(world), journal(journal) {}
    void OnUpdate(float) override {
        for (const auto event : world.Published<EventEcsAppPause>())
            journal.push_back(event.StatePause ? "pause" : "resume");
        for (const auto event : world.Published<EventEcsAppPausePlayer>())
            journal.push_back(event.StatePause ? "player away" : "player back");
        for (const auto event : world.Published<EventEcsAppPauseAd>())
            journal.push_back(event.StatePause ? "ad away" : "ad back");
        for (const auto event : world.Published<EventEcsAppFocus>())
            journal.push_back(event.Focused ? "focus" : "blur");
    }
    EcsWorld& world;
    Journal& journal;
};

// Uses the real life cycle and pause services in the scene, so calls to the Application's
// callbacks travel through them into the window's world.
class PauseWorld : public RuntimeTest {
protected:
    PauseWorld() {
        scene.BindInstance(bus).As<IEventBus>();
        scene.BindInstance(journal);
        InstallerAppLifeCycle::Install(scene);
        InstallerServiceAppPause::Install(scene);
        BindRunnerWorld(window);
        InstallerSystemsAppLifeCycle::Install(window);
        BindSystem<SystemHearingPauses>(window);
        scene.Start();
        window.Start();
        runner = &window.Resolve<IRunnerWorld>();
    }
    Journal Take() { return std::exchange(journal, {}); }

    EventBus bus;
    Journal journal;
    Container scene;
    Container window{&scene};
    IRunnerWorld* runner = nullptr;
};

TEST_F(PauseWorld, ReachesTheWorldsThatLiveThroughThem) {
    // There is no world yet, and this pause is not kept for the one created next.
    Application::OnPause()(true);
    Application::OnPause()(false);
    runner->CreateWorld();
    runner->SetActive(true);
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());

    // A fullscreen ad has started, so the pause that follows counts as the ad's and not as the
    // player's.
    bus.Raise(EventAdFullscreenStarted{});
    Application::OnPause()(true);
    Application::OnFocus()(false);
    Application::OnFocus()(true);
    Application::OnPause()(false);
    Frames(3);
    // The focus loss ticks the world once more, so the pause is seen a frame before the rest.
    EXPECT_THAT(Take(), ElementsAre("pause", "ad away", "resume", "ad back", "blur", "focus"));

    runner->DestroyWorld();
    // With the world gone, a pause has to pass without any effect.
    Application::OnPause()(true);
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
