/*
 * Checks dates, time spans and the clock behind them: calendar arithmetic, conversion between
 * zones, and writing and reading by pattern. The date fixture runs on a manual clock with a fixed
 * offset from UTC, so the present moment and local times are known exactly. The clock and span
 * tests do without that fixture, and one of them reads the real system clock once its runtime is
 * gone.
 */
#include "engine/core/date_time.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/culture.hpp"
#include "engine/task/runtime.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

class Dates : public RuntimeTest {
protected:
    // A negative offset with a half hour reveals code that assumes whole hours or gets the sign of
    // the minutes wrong.
    Dates() { clock.SetUtcOffsetTicks(TimeSpan(-3, -30, 0).Ticks()); }
};

TEST_F(Dates, FollowTheCalendar) {
    const DateTime leapDay(2024, 2, 29, 23, 59, 30);
    // A tick is 100 nanoseconds, counted from the start of year 1.
    EXPECT_EQ(leapDay.Ticks(), 638'448'479'700'000'000);
    EXPECT_EQ(leapDay.Weekday(), DayOfWeek::Thursday);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.AddSeconds(40), DateTime(2024, 3, 1, 0, 0, 10));
    // A day missing from the target month is cut to that month's last day: 29 February becomes 28
    // February a year later, and 31 January less two months becomes 30 November.
    EXPECT_EQ(leapDay.AddYears(1).Date(), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    EXPECT_EQ(DateTime::MaxValue.ToIsoString(), "9999-12-31T23:59:59.9999999");
    // 1900 was not a leap year, because a century is one only when it divides by 400.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
    EXPECT_THROW(leapDay + TimeSpan::MaxValue, std::out_of_range);
}

TEST_F(Dates, ConvertThroughTheClocksZone) {
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.ToIsoString(), "2024-06-15T08:30:00-03:30");
    EXPECT_EQ(now.ToUniversalTime().ToString("o"), "2024-06-15T12:00:00.0000000Z");
    EXPECT_EQ(now.AddMilliseconds(7).ToUnixMilliseconds(), 1'718'452'800'007);
    // File times count the same 100-nanosecond ticks from 1601, and this is the distance to 1970.
    EXPECT_EQ(DateTime::UnixEpoch.ToFileTime(), 116'444'736'000'000'000);
    EXPECT_EQ(DateTime::FromFileTime(now.ToFileTime()), now);
    // Going west from the earliest date would fall below the range, so the result stays at the
    // minimum and nothing is thrown.
    EXPECT_EQ(DateTime().ToLocalTime(), DateTime());
}

TEST_F(Dates, AreWrittenAndReadByPattern) {
    const DateTime time(2024, 5, 1, 19, 4, 9);
    for (const auto& [pattern, text] : {std::pair{"dd.MM.yyyy HH:mm:ss", "01.05.2024 19:04:09"},
                                        {"", "05/01/2024 19:04:09"},
                                        {"s", "2024-05-01T19:04:09"},
                                        {"F", "Wednesday, 01 May 2024 19:04:09"},
                                        {"d MMM yy 'at' h:m:s tt", "1 May 24 at 7:4:9 PM"}}) {
        EXPECT_EQ(time.ToString(pattern), text);
        // Each text must read back to the very same time, so these patterns lose nothing that the
        // sample holds.
        EXPECT_EQ(DateTime::TryParseExact(text, pattern), time) << text;
    }
    EXPECT_EQ(time.ToString("D", Culture("de")), "Mittwoch, 1. Mai 2024");
    // Two-digit years turn over between 29 and 30, giving 2029 but 1930. The day is absent from
    // the pattern and becomes 1.
    EXPECT_EQ(DateTime::ParseExact("05_29", "MM_yy"), DateTime(2029, 5, 1));
    EXPECT_EQ(DateTime::ParseExact("05_30", "MM_yy"), DateTime(1930, 5, 1));
    for (const char* text :
         {"", "1-05-2024", "30-02-2024", "01-05-24", " 01-05-2024", "01-05-2024 ", "01-05-0000"}) {
        // Exact reading neither trims spaces nor accepts missing digits, and it also refuses
        // well-formed texts that name no real day, such as 30 February or the year 0.
        EXPECT_EQ(DateTime::TryParseExact(text, "dd-MM-yyyy"), std::nullopt) << text;
    }
}

TEST_F(Dates, KeepTheirKindThroughText) {
    for (const char* text : {"2024-05-01T19:00:00", "2024-05-01T19:00:00.25Z",
                             "2024-05-01T19:00:00.0000001-03:30", "0001-01-01T00:00:00-03:30"}) {
        // No suffix, "Z" and an offset stand for three kinds of time, and each has to come back
        // with the suffix it was read with. The fraction keeps its digits down to one tick.
        EXPECT_EQ(DateTime::TryParse(text).value().ToIsoString(), text);
    }
    // A foreign offset is converted to the clock's zone: 19:00 at +02:00 is 17:00 UTC, which is
    // 13:30 at -03:30.
    EXPECT_EQ(DateTime::TryParse("2024-05-01T19:00:00+02:00").value().ToIsoString(),
              "2024-05-01T13:30:00-03:30");
    EXPECT_EQ(DateTime::TryParse("2024-05-01T25:00:00"), std::nullopt);
}

TEST(Clocks, AreTheRuntimesWhileItLivesAndTheSystemsAfter) {
    {
        ManualClock manual;
        // Declared after the clock so that it is destroyed first and never outlives the clock it
        // uses.
        const Runtime runtime(manual);
        manual.Advance(5);
        EXPECT_EQ(DateTime::UtcNow().ToString("o"), "2024-06-15T12:00:05.0000000Z");
        EXPECT_EQ(&CurrentClock(), &manual);
    }
    EXPECT_NE(dynamic_cast<const SystemClock*>(&CurrentClock()), nullptr);
    EXPECT_GT(DateTime::UtcNow(), DateTime(2025, 1, 1));
}

TEST(Spans, RoundToMillisecondsAndCheckTheirRange) {
    // This is -1.5 milliseconds, which rounds to -2, at 10,000 ticks each.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).Ticks(), -20'000);
    const TimeSpan span = TimeSpan::FromHours(-25.5);
    // Each part carries the sign of the whole: -25.5 hours is -1 day, -1 hour and -30 minutes.
    EXPECT_EQ(std::tuple(span.Days(), span.Hours(), span.Minutes()), std::tuple(-1, -1, -30));
    EXPECT_THROW(TimeSpan::FromDays(1e9), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(NAN), std::invalid_argument);
    // The negative end of a signed 64-bit range reaches one further than the positive end, so the
    // smallest span has no opposite.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
}

TEST(Spans, AreWrittenAndReadByPattern) {
    for (const auto& [span, pattern, text] : {std::tuple{TimeSpan(1, 30, 0), "c", "01:30:00"},
                                              {-TimeSpan(1, 2, 0, 1, 500), "c", "-1.02:00:01.5000000"},
                                              {TimeSpan(21, 0, 0), "g", "21:00:00"},
                                              {TimeSpan(2, 3, 4, 5, 600), "g", "2:3:04:05.6"},
                                              {TimeSpan(3, 4, 5), R"(hh\:mm\:ss)", "03:04:05"}}) {
        EXPECT_EQ(span.ToString(pattern), text);
        EXPECT_EQ(TimeSpan::TryParseExact(text, pattern), span) << text;
    }
    // A lone number means days, while two parts mean hours and minutes. Unlike exact reading of
    // dates, this allows spaces around the text.
    EXPECT_EQ(TimeSpan::TryParse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan::TryParse(" 1:30 "), TimeSpan(1, 30, 0));
    // Minutes stop at 59, and the last number is refused because so many days exceed the 64-bit
    // tick range of about 10.7 million days.
    for (const char* text : {"", "-", "soon", "1:60", "1:2:3:4:5", "99999999"}) {
        EXPECT_EQ(TimeSpan::TryParse(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace jigsaw
