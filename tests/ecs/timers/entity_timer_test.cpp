/*
 * Steps a world of timer systems in frames of 0.3 s and compares a text trace of each timer's
 * elapsed time. Requests published between updates start, pause or stop a timer, and its signals
 * show what the last frame did.
 */
#include "ecs/timers/entity_timer.hpp"

#include <fmt/format.h>

#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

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
    const EcsEntity timer = ExtensionsEntityTimer::CreateEntityTimer(world, 1, true);
    // A new timer stands still until a request starts it.
    EXPECT_EQ(Trace(timer, 1), "0.0. ");
    world.Publish(RequestRestartTimer{timer});
    // The loop passes its timeout at 1.2 and restarts from zero: the next frame shows 0.3, not
    // 0.5, so the extra 0.2 is lost.
    EXPECT_EQ(Trace(timer, 6), "0.3 0.6 0.9 1.2! 0.3 0.6 ");

    ExtensionsEntityTimer::SetEntityTimer(timer, 1, false);
    // Setting the timer again starts it without a request. The finishing frame still shows 1.2,
    // and only afterwards does it rest at 1.0.
    EXPECT_EQ(Trace(timer, 6), "0.3 0.6 0.9 1.2! 1.0. 1.0. ");
    EXPECT_EQ(timer.Get<MarkerTimer>().ElapsedPercentage, 1);
    EXPECT_FALSE(timer.Has<SignalTimerValueChanged>());
}

TEST_F(WorldTimer, PausesResumesAndLetsAStopBeatARestart) {
    const EcsEntity timer = ExtensionsEntityTimer::CreateEntityTimer(world, 10, false);
    std::vector<std::string> traces;
    for (const bool active : {true, false, true}) {
        world.Publish(RequestSetActiveTimer{timer, active});
        traces.push_back(Trace(timer, 1));
    }
    EXPECT_THAT(traces, ElementsAre("0.3 ", "0.3. ", "0.6 "));

    // A request for no entity must be passed over without stopping those behind it.
    world.Publish(RequestStopTimer{EcsEntity()});
    world.Publish(RequestStopTimer{timer});
    // The stop wins although the restart is published later: the time drops from 0.6 to 0, which
    // counts as a changed value but not as a tick.
    world.Publish(RequestRestartTimer{timer});
    EXPECT_EQ(Trace(timer, 1), "0.0. ");
    EXPECT_TRUE(timer.Has<SignalTimerValueChanged>());
}

}  // namespace
}  // namespace jigsaw
