/*
 * Checks timers that run an action after a delay, once or in a loop, by stepping time and
 * comparing calls, logged errors and the running state.
 */
#include "events/timers/timer_action.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::SizeIs;

using ActionTimer = RuntimeTest;

TEST_F(ActionTimer, FiresOnceADelayAfterTheLastStartWhateverTheTimeScale) {
    Time::SetScale(0);
    int calls = 0;
    TimerAction timer([&] { ++calls; }, TimeSpan::FromSeconds(1), false);
    timer.Start();
    Seconds(0.7);
    timer.Start();
    // This is 1.6 s after the first start but 0.9 s after the second, so 0 calls shows that Start
    // begins the delay anew.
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
    // The one-shot fails at 0.5 s; the loop fails at 0.5, 1.0 and 1.5 s.
    EXPECT_THAT(log.TakeErrors(), SizeIs(1 + 3));
    EXPECT_FALSE(once.IsRunning());
    EXPECT_TRUE(loop.IsRunning());
}

TEST_F(ActionTimer, ItsActionMayRestartOrDestroyIt) {
    int calls = 0;
    std::unique_ptr<TimerAction> timer;
    // The first call restarts the timer; the next one destroys it while its own action is still
    // running.
    timer = std::make_unique<TimerAction>([&] { ++calls == 1 ? timer->Start() : timer.reset(); },
                                          TimeSpan::FromSeconds(1), false);
    timer->Start();
    Seconds(1.5);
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
    // Both hear the tick at 1 s, only the second hears the one at 2 s, and Stop comes before the
    // third.
    EXPECT_EQ(heard, "abb");
}

}  // namespace
}  // namespace jigsaw
