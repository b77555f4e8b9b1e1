/*
 * Builds the labelled pieces of duration patterns and turns a plain number into a `TimeSpan`.
 */
#include "ui/components/time_format.hpp"

#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

FormatTimeString::FormatTimeString(std::string_view format, std::string_view label) : format(format) {
    std::u32string escaped;
    // Goes by whole characters, since a backslash between the bytes of one would break its UTF-8.
    // The label "h" becomes `\h`, and with the format "hh{0}" `GetValue` gives `hh\h`.
    for (const char32_t character : DecodeUtf8(label)) escaped += {U'\\', character};
    str = EncodeUtf8(escaped);
}

std::string FormatTimeString::GetValue() const {
    return ReplaceAll(format, "{0}", str);
}

void TimeResultStrings::Describe(Fields<TimeResultStrings>& fields) {
    fields("millisecondsString", &TimeResultStrings::millisecondsString);
    fields("secondsString", &TimeResultStrings::secondsString);
    fields("minutesString", &TimeResultStrings::minutesString);
    fields("minutesStringEnd", &TimeResultStrings::minutesStringEnd);
    fields("hoursString", &TimeResultStrings::hoursString);
    fields("daysString", &TimeResultStrings::daysString);
}

TimeSpan DurationOf(double value, SourceValue source) {
    // Returns before any conversion, so a plain number too large for a duration can still be
    // shown.
    if (source == SourceValue::Digits) return {};
    return source == SourceValue::Seconds ? TimeSpan::FromSeconds(value) : TimeSpan::FromMilliseconds(value);
}

}  // namespace jigsaw::inline ui
