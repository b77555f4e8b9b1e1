/*
 * Runs both kinds of timer on simulated time and checks when they fire, repeat and stop. Action
 * timers call back after a delay, advanced by Seconds. Entity timers live as components in a
 * world: requests are published, the next Update handles them, and the outcome is read from the
 * marker and the signals on the entity. The frame step of 0.3 s does not divide the timeouts used,
 * which makes overshoot visible.
 */
#include <fmt/format.h>

#include "app/timers/entity_timer.hpp"
#include "app/timers/timer_action.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using ActionTimer = RuntimeTest;

TEST_F(ActionTimer, FiresOnceADelayAfterTheLastStartWhateverTheTimeScale) {
    // A scale of zero freezes scaled time, so a timer that used it would not fire here at all.
    Time::SetScale(0);
    int calls = 0;
    TimerAction timer([&] { ++calls; }, TimeSpan::FromSeconds(1), false);
    timer.Start();
    Seconds(0.7);
    // Starting again discards the 0.7 s already waited. At the check below 1.6 s have passed since
    // the first start but only 0.9 s since this one.
    timer.Start();
    Seconds(0.9);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.IsRunning());
    Seconds(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(ActionTimer, AThrowingActionEndsAOneShotButNotALoop) {
    const Callback<> fail = [] { throw std::runtime_error("broken"); };
    TimerAction once(fail, TimeSpan::FromSeconds(0.5), false);
    TimerAction loop(fail, TimeSpan::FromSeconds(0.5), true);
    once.Start();
    loop.Start();
    Seconds(1.7);
    // In 1.7 s the one-shot fails once, at 0.5 s, and the loop three times, at 0.5, 1.0 and 1.5 s.
    // The exceptions end up in the log and do not leave the update.
    EXPECT_THAT(log.TakeErrors(), SizeIs(1 + 3));
    EXPECT_FALSE(once.IsRunning());
    EXPECT_TRUE(loop.IsRunning());
}

TEST_F(ActionTimer, ItsActionMayRestartOrDestroyIt) {
    int calls = 0;
    std::unique_ptr<TimerAction> timer;
    // The first call restarts the timer from inside its own action, and the second destroys it
    // there. After calling the action the timer must therefore neither clear the running state
    // blindly nor touch its own members.
    timer = std::make_unique<TimerAction>([&] { ++calls == 1 ? timer->Start() : timer.reset(); },
                                          TimeSpan::FromSeconds(1), false);
    timer->Start();
    Seconds(1.5);
    // The restart at about 1 s must survive the end of the first run.
    EXPECT_TRUE(timer->IsRunning());
    Seconds(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTimer, TicksReachTheSubscribersInOrderUntilStopped) {
    std::string heard;
    TimerActionWithEvent timer(TimeSpan::FromSeconds(1), true);
    Subscription first = timer.SubscribeOnTick([&] { heard += 'a'; });
    const Subscription second = timer.SubscribeOnTick([&] { heard += 'b'; });
    timer.Start();
    Seconds(1.5);
    first.Dispose();
    Seconds(1);
    timer.Stop();
    Seconds(2);
    // Both hear the tick at 1 s, in order of subscription. Just the second is left for the one at
    // 2 s, and the stop at 2.5 s ends the loop.
    EXPECT_EQ(heard, "abb");
}

// Holds a world with the timer systems installed. The installer has to run before the group sets
// the systems up from the same container.
class WorldTimer : public RuntimeTest {
protected:
    WorldTimer() {
        InstallerSystemsTimer::Install(container);
        ContainerSystemsGroup(container).SetupSystems(world.Systems());
    }

    /// For each frame of 0.3 s the elapsed time, with '!' when it finished and '.' when it did not tick.
    std::string Trace(const EcsEntity& timer, int frames) {
        std::string trace;
        for (int frame = 0; frame < frames; ++frame) {
            world.Update(0.3f);
            trace += fmt::format("{:.1f}{}{} ", timer.Get<MarkerTimer>().ElapsedTimeSec,
                                 timer.Has<SignalTimerFinished>() ? "!" : "",
                                 timer.Has<SignalTimerTick>() ? "" : ".");
        }
        return trace;
    }

    Container container;
    EcsWorld world;
};

TEST_F(WorldTimer, ALoopDropsItsOvershootAndAOneShotRestsAtItsTimeout) {
    const EcsEntity timer = CreateEntityTimer(world, 1, true);
    // A new timer rests until a request starts it.
    EXPECT_EQ(Trace(timer, 1), "0.0. ");
    world.Publish(RequestRestartTimer{timer});
    // The fourth frame passes the timeout of 1 and shows 1.2. The next round starts at zero, so it
    // shows 0.3 and not 0.2 + 0.3 = 0.5.
    EXPECT_EQ(Trace(timer, 6), "0.3 0.6 0.9 1.2! 0.3 0.6 ");

    // Setting the timer anew also runs it from zero, with no restart request.
    SetEntityTimer(timer, 1, false);
    // The finishing frame still shows the overshoot of 1.2, and the frame after it settles at the
    // timeout without ticking.
    EXPECT_EQ(Trace(timer, 6), "0.3 0.6 0.9 1.2! 1.0. 1.0. ");
    EXPECT_EQ(timer.Get<MarkerTimer>().ElapsedPercentage, 1);
    EXPECT_FALSE(timer.Has<SignalTimerValueChanged>());
}

TEST_F(WorldTimer, PausesResumesAndLetsAStopBeatARestart) {
    const EcsEntity timer = CreateEntityTimer(world, 10, false);
    std::vector<std::string> traces;
    // Activation starts a timer that has not run yet, and later resumes it from the 0.3 s it was
    // paused at.
    for (const bool active : {true, false, true}) {
        world.Publish(RequestSetActiveTimer{timer, active});
        traces.push_back(Trace(timer, 1));
    }
    EXPECT_THAT(traces, ElementsAre("0.3 ", "0.3. ", "0.6 "));

    // A request for an empty entity must pass without harm to the one behind it.
    world.Publish(RequestStopTimer{EcsEntity()});
    world.Publish(RequestStopTimer{timer});
    // Both requests reach the same update. The stop wins although it was published first, so the
    // time is zero and nothing ticks.
    world.Publish(RequestRestartTimer{timer});
    EXPECT_EQ(Trace(timer, 1), "0.0. ");
    // Falling from 0.6 to zero counts as a change of value even without a tick.
    EXPECT_TRUE(timer.Has<SignalTimerValueChanged>());
}

}  // namespace
}  // namespace jigsaw
