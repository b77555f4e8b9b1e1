// How a text component writes a number as a duration.
#pragma once

#include <string>

#include "engine/core/time_span.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

/// What a number counts.
enum class SourceValue { Digits, Seconds, Milliseconds };

/// The units shown: days, hours, minutes, seconds, and "mi" for milliseconds.
enum class TimeResult { None, TimeMS, TimeHM, TimeHMS, TimeDHMS, TimeMSmi, TimeHMSmi, TimeDHMSmi };

enum class TimeValue { Milliseconds, Seconds, Minutes, Hours, Days };

/// A piece of a duration pattern with a label in it: `FormatTimeString("hh{0}", "h ")`. The label is kept
/// with each character escaped, so that the pattern shows it as it stands.
struct FormatTimeString {
    FormatTimeString(std::string_view format, std::string_view label);

    std::string str;
    std::string format;

    /// `format` with its `{0}` replaced by `str`.
    std::string GetValue() const;
};

/// The pieces that duration patterns are joined from.
struct TimeResultStrings {
    static void Describe(Fields<TimeResultStrings>& fields);

    std::string millisecondsString;
    std::string secondsString = "ss";
    std::string minutesString = R"(mm\:)";
    std::string minutesStringEnd = "mm";
    std::string hoursString = R"(hh\:)";
    std::string daysString = R"(d\d\ )";
};

/// Zero for `Digits`. Throws for a value that no duration holds.
TimeSpan DurationOf(double value, SourceValue source);

}  // namespace jigsaw::inline ui
