/*
 * Checks how time spans turn into short texts and how the timer runs an action. The formatters
 * take their unit names from a stub that gives one letter per unit, so the expected texts stay
 * short. The timer tests advance the fixture's time in steps that stop just before or just after a
 * due moment, and count the calls.
 */
#include "services/collector/storage/time_values.hpp"

#include <gmock/gmock.h>

#include <optional>

#include "engine/task/time.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

class Letters final : public IProviderTextTime {
public:
    std::string TextMeasure(KeyTimeMeasures measure) const override {
        // Uses the measure as an index into the four letters, so it holds only while the
        // enumeration runs from 0 to 3 in the order of days, hours, minutes, seconds.
        return std::string(1, "dhms"[static_cast<int>(measure)]);
    }
};

TEST(CollectorTimeFormatters, PutOneSpaceBetweenValuesAndShowMinutesAloneBelowAnHour) {
    const Letters letters;
    struct Case {
        std::string text;
        std::string expected;
    };
    const FormatterTimerThreeValue three(letters);
    const FormatterTimerHourMinutes hourMinutes(letters);
    const FormatterTimerTwoValues two(letters);
    const FormatterTimeOneValue one(letters, true);
    const FormatterOneValueType hoursTotal(letters, KeyTimeMeasures::Hours, true);
    // The first value is bare and later ones have two digits. Smaller units are cut off, not
    // rounded: 90 seconds give "1m", and 26 h 59 min give "26h" with the day counted into the
    // hours. In the minutes form, 24 h 30 min gives 24 * 60 + 30 = 1470.
    for (const Case& c : {Case{two.FormatTime(TimeSpan::FromSeconds(86400 + 2 * 3600 + 5 * 60)), "1d 02h"},
                          Case{one.FormatTime(TimeSpan::FromSeconds(90)), "1m"},
                          Case{hoursTotal.FormatTime(TimeSpan::FromSeconds(26 * 3600 + 59 * 60)), "26h"},
                          Case{three.FormatTime(TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5)), "3h 04m 05s"},
                          Case{three.FormatTime(TimeSpan::FromSeconds(86400 + 2 * 3600 + 60)), "1d 02h 01m"},
                          Case{hourMinutes.FormatTime(TimeSpan::FromSeconds(45 * 60)), "45m"},
                          Case{hourMinutes.FormatTime(TimeSpan::FromSeconds(24 * 3600 + 30 * 60)), "1470m"},
                          Case{hourMinutes.FormatTime(TimeSpan::FromSeconds(25 * 3600 + 3 * 60)), "25h 03m"}})
        EXPECT_EQ(c.text, c.expected);
}

using CollectorTimer = RuntimeTest;

TEST_F(CollectorTimer, CountsScaledTimeAndRunsOnceUnlessLooping) {
    int calls = 0;
    TimerAction once([&] { ++calls; }, 1.5f, false);
    once.Start();
    once.Start();  // One schedule, from zero.
    // After 1.4 seconds the 1.5 second timer is still waiting; the next 0.2 take it past. A second
    // schedule from the repeated Start would show as a second call.
    Seconds(1.4);
    EXPECT_TRUE(once.IsRunning());
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once.IsRunning());
    Seconds(3);
    EXPECT_EQ(calls, 1);

    int ticks = 0;
    TimerAction loop([&] { ++ticks; }, 1, true);
    loop.Start();
    // The extra 0.05 takes the clock safely past the third tick without nearing the fourth.
    Seconds(3.05);
    EXPECT_EQ(ticks, 3);
    {
        // Restores the scale when the block ends, however it ends, as a scale left at 0 would stop
        // the timers that follow.
        const Finally restore([] { Time::SetScale(1); });
        Time::SetScale(0);
        Seconds(5);
        EXPECT_EQ(ticks, 3);
    }
    loop.Stop();
    Seconds(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_THROW(TimerAction(nullptr, 1, false), std::invalid_argument);
}

TEST_F(CollectorTimer, AOneShotStartedAgainByItsOwnActionIsRunningAndFiresAgain) {
    int calls = 0;
    // The action has to name the timer that holds it, so the variable must exist before the timer
    // is built in place.
    std::optional<TimerAction> again;
    again.emplace(
        [&] {
            // Starts again on the first call only, otherwise the timer would never end. The check
            // of IsRunning afterwards fails if the timer marks itself stopped after running its
            // action, as that would undo this Start.
            if (++calls == 1) again->Start();
        },
        1, false);
    again->Start();
    Seconds(1.05);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(again->IsRunning());
    Seconds(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(again->IsRunning());
}

}  // namespace
}  // namespace jigsaw::inline services::collector
