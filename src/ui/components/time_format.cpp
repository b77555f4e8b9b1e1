#include "ui/components/time_format.hpp"

#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

FormatTimeString::FormatTimeString(std::string_view format, std::string_view label) {
    std::u32string escaped;
    for (const char32_t character : DecodeUtf8(label)) escaped += {U'\\', character};
    _value = ReplaceAll(format, "{0}", EncodeUtf8(escaped));
}

void TimeResultStrings::Describe(Fields<TimeResultStrings>& fields) {
    fields("millisecondsString", &TimeResultStrings::millisecondsString);
    fields("secondsString", &TimeResultStrings::secondsString);
    fields("minutesString", &TimeResultStrings::minutesString);
    fields("minutesStringEnd", &TimeResultStrings::minutesStringEnd);
    fields("hoursString", &TimeResultStrings::hoursString);
    fields("daysString", &TimeResultStrings::daysString);
}

void TimeResultStrings::Set(TimeValue piece, const FormatTimeString& text) {
    switch (piece) {
        case TimeValue::Milliseconds: millisecondsString = text.GetValue(); break;
        case TimeValue::Seconds: secondsString = text.GetValue(); break;
        case TimeValue::Minutes: minutesString = text.GetValue(); break;
        case TimeValue::Hours: hoursString = text.GetValue(); break;
        case TimeValue::Days: daysString = text.GetValue(); break;
    }
}

std::string TimeResultStrings::GetFormatTimeString(TimeResult result) const {
    using enum TimeResult;
    switch (result) {
        case TimeMS: return minutesString + secondsString;
        case TimeMSmi: return minutesString + secondsString + millisecondsString;
        case TimeHM: return hoursString + minutesStringEnd;
        case TimeHMS:
        case TimeHMSmi: return hoursString + minutesString + secondsString;
        case TimeDHMS:
        case TimeDHMSmi: return daysString + hoursString + minutesString + secondsString;
        case None: break;
    }
    return {};
}

TimeSpan DurationOf(double value, SourceValue source) {
    if (source == SourceValue::Digits) return {};
    return source == SourceValue::Seconds ? TimeSpan::FromSeconds(value) : TimeSpan::FromMilliseconds(value);
}

std::string TimeResultStrings::GetShortestString(TimeSpan duration, TimeResult shortest,
                                                 TimeResult requested) const {
    using enum TimeResult;
    const auto variant = [&] {
        if (shortest == None || shortest >= requested) return requested;
        if (shortest == TimeHM) return TimeHM;
        const bool withMilliseconds = shortest >= TimeMSmi;
        const TimeResult withHours = withMilliseconds ? TimeHMSmi : TimeHMS;
        if (duration.TotalDays() >= 1) return withMilliseconds ? TimeDHMSmi : TimeDHMS;
        if (duration.TotalHours() >= 1 && requested >= withHours) return std::max(shortest, withHours);
        return shortest;
    };
    return GetFormatTimeString(variant());
}

}  // namespace jigsaw::inline ui
