/*
 * Pins down how time spans and dates become text, JSON and editor fields, and back again. The
 * formatter tests build formatters directly, or through a container when suffixes come from an
 * optional provider. The storage tests push values through ToJson and FromJson, where unreadable
 * text becomes a fallback value instead of an error. The unit tests read and write single fields
 * of a span through pairs of functions that share one signature. Expected values are mostly
 * literal, so a change in rounding, sign handling or padding shows up as a text or span mismatch.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/time/stored_time.hpp"
#include "app/time/time_formatters.hpp"
#include "app/time/time_unit.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw {
namespace {

// Each row lists the output of six formatters, joined by bars in the order of the format call. 100
// hours shows the difference between them: 6000 total minutes, 4 as the largest unit, 100:00 as
// total hours, 6000:00 as total minutes, then 4:04:00 and 4 04, because the last two move up to
// days once a full day is reached.
TEST(TimeFormatters, ChooseTheirUnits) {
    for (const auto& [span, texts] : {
             // The 900 ms are dropped, not rounded, or this row would show a full minute.
             std::pair{TimeSpan(0, 0, 0, 59, 900), "0|59|00:00|00:59|0:00:59|0 59"},
             {TimeSpan(0, 59, 59), "59|59|00:59|59:59|0:59:59|59 59"},
             {TimeSpan(1, 0, 0), "60|1|01:00|60:00|1:00:00|1 00"},
             {TimeSpan(1, 1, 1), "61|1|01:01|61:01|1:01:01|1 01"},
             {TimeSpan(24, 0, 0), "1440|1|24:00|1440:00|1:00:00|1 00"},
             {TimeSpan(100, 0, 0), "6000|4|100:00|6000:00|4:04:00|4 04"},
             {TimeSpan(0, 0, -65), "-1|-5|00:-01|-01:-05|0:-01:-05|-1 -05"},
         }) {
        // In the row of -65 seconds both parts carry the sign, as -1 minute and -5 seconds. The
        // one-value formatter answers -5 there, so a negative minute count does not make it choose
        // minutes.
        EXPECT_EQ(fmt::format("{}|{}|{}|{}|{}|{}",
                              FormatterOneValueType(nullptr, KeyTimeMeasures::Minutes, true).FormatTime(span),
                              FormatterTimeOneValue(nullptr).FormatTime(span),
                              FormatterTimerHourMinutes().FormatTime(span),
                              FormatterTimerMinutesSeconds().FormatTime(span),
                              FormatterTimerThreeValue().FormatTime(span),
                              FormatterTimerTwoValues(nullptr).FormatTime(span)),
                  texts);
    }
    // Milliseconds are cut toward zero: -1.999 s gives -1, where rounding would give -2.
    EXPECT_EQ(FormatterMsBase().Format(-1999), "-1");
    // One decimal is kept and the half goes up: 1.25 s becomes 1.3, not the 1.2 of rounding halves
    // to even.
    EXPECT_EQ(FormatterMsRoundSec().Format(1250), "1.3");
    // With a step of 5, -7.999 s gives -5. Rounding it straight to the nearest multiple of 5 would
    // give -10.
    EXPECT_EQ(FormatterMsRoundWithValue(5).Format(-7999), "-5");
}

TEST(TimeFormatters, TakeTheirSuffixesFromTheContainerIfItHasAny) {
    struct Letters : IProviderTextTime {
        std::string TextMeasure(KeyTimeMeasures unit) const override {
            // The enumerator serves as an index, so hours, minutes and seconds must have the
            // values 1, 2 and 3. The braces build a string of one character.
            return {"dhms"[static_cast<int>(unit)]};
        }
    };
    for (const bool hasLetters : {false, true}) {
        Container container;
        container.Bind<FormatterTimerThreeValue>().As<ITimeFormatter>();
        // Without this binding the formatter must still resolve, which makes the suffix provider
        // an optional dependency.
        if (hasLetters) container.Bind<Letters>().As<IProviderTextTime>();
        EXPECT_EQ(container.Resolve<ITimeFormatter>().FormatTime(TimeSpan(0, 5, 9)),
                  hasLetters ? "0h:05m:09s" : "0:05:09");
    }
}

TEST(StoredTime, RoundTripsAndNeverFailsALoad) {
    // A default stored date is the Unix epoch in UTC, written with seven decimals, one for each
    // digit down to a 100 ns tick.
    const std::string epoch = R"({"_DateTime":"1970-01-01T00:00:00.0000000Z"})";
    EXPECT_EQ(ToJson(StoredDateTime()), epoch);
    EXPECT_EQ(FromJson<StoredDateTime>(epoch).value.Kind(), DateTimeKind::Utc);
    // A null loads as MinValue, which differs from the epoch of a default-constructed value.
    EXPECT_EQ(FromJson<StoredDateTime>(R"({"_DateTime":null})").value, DateTime::MinValue);

    // The start reads as 1 day 2 hours, or 26 hours. The end is no time span and falls back to
    // zero, so the duration is 0 - 26 = -26 hours: loading alone does not put the ends in order.
    auto range =
        FromJson<StoredTimeSpanRange>(R"({"tss":{"_TimeSpan":"1.02:00:00"},"tse":{"_TimeSpan":"soon"}})");
    EXPECT_EQ(range.Duration(), TimeSpan::FromHours(-26));
    // Reporting a changed start repairs the inverted range, after which the loaded start of 26
    // hours counts as inside.
    range.OnStartChanged();
    EXPECT_TRUE(range.IsInRange(TimeSpan::FromHours(26)));
}

TEST(StoredTime, WritesTheConstantFormAndReadsTheGeneralOnes) {
    const auto text = [](TimeSpan span) { return ToJson(StoredTimeSpan{span}); };
    EXPECT_EQ(text(TimeSpan(1, 30, 0)), R"({"_TimeSpan":"01:30:00"})");
    EXPECT_EQ(text(TimeSpan(1, 2, 0, 0)), R"({"_TimeSpan":"1.02:00:00"})");
    // The fraction appears only when it isn't zero, and then with all seven digits. Days are
    // likewise left out when zero, as in the first case.
    EXPECT_EQ(text(TimeSpan::FromSeconds(1.5)), R"({"_TimeSpan":"00:00:01.5000000"})");
    EXPECT_EQ(text(-TimeSpan(1, 2, 0, 0)), R"({"_TimeSpan":"-1.02:00:00"})");
    const auto read = [](std::string_view form) {
        return FromJson<StoredTimeSpan>(fmt::format(R"({{"_TimeSpan":"{}"}})", form)).value;
    };
    // A bare number means days, while two parts mean hours and minutes.
    EXPECT_EQ(read("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(read("10:30"), TimeSpan(10, 30, 0));
    EXPECT_EQ(read("letters"), TimeSpan());
    // Parts are summed and may have mixed signs: 60 - 30 = 30 minutes.
    EXPECT_EQ(StoredTimeSpan(1, -30, 0).value, TimeSpan::FromMinutes(30));
    EXPECT_EQ(StoredTimeSpan(1, 2, 0, 0, 1500).value, TimeSpan::FromSeconds(26 * 3600 + 1.5));
    // A single 64-bit integer is taken as ticks, not as days or seconds.
    EXPECT_EQ(StoredTimeSpan(std::int64_t{7}).value.Ticks(), 7);
    // A day has 864,000,000,000 ticks, so 20 million days need about 1.7e19, beyond the 9.2e18 a
    // signed 64-bit count can hold.
    EXPECT_THROW(StoredTimeSpan(20'000'000, 0, 0, 0), std::out_of_range);
    EXPECT_EQ(StoredDateTime().ToString(), "01/01/1970 00:00:00");
    // Equality looks at the ticks and ignores the kind, so a local and a UTC date with equal ticks
    // match.
    EXPECT_EQ(StoredDateTime{DateTime(637'000'000'000'000'000, DateTimeKind::Local)},
              StoredDateTime{DateTime(637'000'000'000'000'000, DateTimeKind::Utc)});
}

// An editor keeps one reader and one writer for each field, and the single field is one of them.
TEST(TimeUnits, LabelTheirFieldsAndFitTheEditorsReadersAndWriters) {
    using enum TimeUnit;
    std::string labels, separators;
    for (const TimeUnit unit : {Days, Hours, Minutes, Seconds, Milliseconds, None}) {
        labels += fmt::format("{}|", TimeUnitExtensions::ToShortString(unit));
        separators += TimeUnitExtensions::ToSeparatorString(unit);
    }
    EXPECT_EQ(labels, "D|h|m|s|ms||");
    // The marks follow the pattern of 1.02:30:15.500, so the last two units, Milliseconds and
    // None, add nothing.
    EXPECT_EQ(separators, ".::.");

    const TimeSpan span(1, 2, 30, 15, 500);
    // Pairs a reader with its writer for the hours of 1 day 02:30:15.5. The plain field reads 2;
    // the highest one takes in the day, 24 + 2 = 26; the lowest one takes in what is below, 2 +
    // 30/60 + 15.5/3600 = 2.5043; the single one takes in both. Writing 7 replaces just the part
    // that was read, so the lowest writer clears minutes and seconds but keeps the day.
    const struct {
        TimeUnitExtensions::GetUnit get;
        TimeUnitExtensions::WithUnit with;
        double read;
        TimeSpan written;
    } fields[] = {
        {TimeUnitExtensions::GetUnitValue, TimeUnitExtensions::WithUnitValue, 2, TimeSpan(1, 7, 30, 15, 500)},
        {TimeUnitExtensions::GetHighestUnitValue, TimeUnitExtensions::WithHighestUnitValue, 26,
         TimeSpan(0, 7, 30, 15, 500)},
        {TimeUnitExtensions::GetLowestUnitValue, TimeUnitExtensions::WithLowestUnitValue, 2.50430555,
         TimeSpan(1, 7, 0, 0)},
        {TimeUnitExtensions::GetSingleUnitValue, TimeUnitExtensions::FromSingleUnitValue, 26.50430555,
         TimeSpan(0, 7, 0, 0)},
    };
    for (const auto& field : fields) {
        EXPECT_NEAR(field.get(span, Hours), field.read, 1e-8);
        EXPECT_EQ(field.with(span, Hours, 7), field.written);
    }

    // Writing with None gives zero and ignores the span passed in, whereas reading with None
    // throws.
    EXPECT_EQ(TimeUnitExtensions::FromSingleUnitValue(span, None, 5), TimeSpan());
    // The result is rounded to whole milliseconds, with halves going away from zero: 0.4 ms
    // becomes 0 and -1.5 ms becomes -2.
    EXPECT_EQ(TimeUnitExtensions::FromSingleUnitValue({}, Seconds, 0.0004), TimeSpan());
    EXPECT_EQ(TimeUnitExtensions::FromSingleUnitValue({}, Seconds, -0.0015), TimeSpan::FromMilliseconds(-2));
    // Too large a number and a NaN are told apart by exception type.
    EXPECT_THROW(TimeUnitExtensions::FromSingleUnitValue({}, Days, 1e300), std::overflow_error);
    EXPECT_THROW(TimeUnitExtensions::FromSingleUnitValue({}, Hours, std::nan("")), std::invalid_argument);
}

TEST(TimeUnits, SplitASpanIntoFieldsAndBack) {
    using enum TimeUnit;
    const TimeSpan span(1, 2, 30, 15, 500);
    EXPECT_EQ(TimeUnitExtensions::GetHighestUnitValue(span, Hours), 26);
    EXPECT_EQ(TimeUnitExtensions::GetUnitValue(span, Minutes), 30);
    // The lowest field carries the seconds as a fraction: 30 + 15.5/60 = 30.2583.
    EXPECT_NEAR(TimeUnitExtensions::GetLowestUnitValue(span, Minutes), 30.2583, 1e-4);
    EXPECT_EQ(TimeUnitExtensions::WithHighestUnitValue(span, Hours, 3), TimeSpan(0, 3, 30, 15, 500));
    EXPECT_EQ(TimeUnitExtensions::WithUnitValue(span, Minutes, 5), TimeSpan(1, 2, 5, 15, 500));
    EXPECT_EQ(TimeUnitExtensions::WithLowestUnitValue(span, Seconds, 1.25), TimeSpan(1, 2, 30, 1, 250));
    // Snapping cuts toward zero, so a negative span loses its 15.5 seconds instead of moving on to
    // the next minute.
    EXPECT_EQ(TimeUnitExtensions::SnapToUnit(-span, Minutes), -TimeSpan(1, 2, 30, 0));
    EXPECT_THROW(TimeUnitExtensions::GetSingleUnitValue(span, None), std::out_of_range);
    EXPECT_THROW(TimeUnitExtensions::GetUnitValue(span, TimeUnit(-1)), std::out_of_range);
}

}  // namespace
}  // namespace jigsaw
