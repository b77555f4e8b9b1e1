/*
 * Turns a time span, or a count of milliseconds, into label text. A span formatter picks its
 * units, reads each through TimeSpanValueFormatter as a number with a suffix, and joins the
 * results. Where several numbers are shown, the first is read as a total so that larger units are
 * not lost, and the later ones as components padded to two digits. The millisecond formatters
 * stand apart and do their own arithmetic.
 */
#include "app/time/time_formatters.hpp"

#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline app {
namespace {

using enum KeyTimeMeasures;

// Relies on the enumerators running from largest to smallest without gaps. Nothing lies below
// Seconds, so it must not be passed.
KeyTimeMeasures Below(KeyTimeMeasures unit) {
    return KeyTimeMeasures(static_cast<int>(unit) + 1);
}

// Walks down from days until a component reaches 1 or `atLeast` is met, which is returned even
// when it reads zero. For a positive span components suffice, since the larger units have already
// read as zero: 90 minutes gives days 0, then hours 1, and stops at Hours.
KeyTimeMeasures LargestUnit(TimeSpan span, KeyTimeMeasures atLeast) {
    KeyTimeMeasures unit = Days;
    while (unit != atLeast && TimeSpanValueFormatter::GetValueFromSpan(span, unit, false) < 1)
        unit = Below(unit);
    return unit;
}

}  // namespace

std::string TextValueTime::ToString() const {
    return FormatNumber(Value) + TimeSuffix;
}
std::string TextValueTime::ToTwoDigitString() const {
    return FormatNumber(Value, "D2") + TimeSuffix;
}

int TimeSpanValueFormatter::GetValueFromSpan(TimeSpan timeSpan, KeyTimeMeasures keyTimeMeasures,
                                             bool totalValue) {
    switch (keyTimeMeasures) {
        // Days are the largest unit, so the component is already the total.
        case Days: return timeSpan.Days();
        case Hours: return totalValue ? TruncateToInt(timeSpan.TotalHours()) : timeSpan.Hours();
        case Minutes: return totalValue ? TruncateToInt(timeSpan.TotalMinutes()) : timeSpan.Minutes();
        case Seconds: return totalValue ? TruncateToInt(timeSpan.TotalSeconds()) : timeSpan.Seconds();
    }
    throw std::out_of_range("keyTimeMeasures: " + std::to_string(static_cast<int>(keyTimeMeasures)));
}

TextValueTime TimeSpanValueFormatter::GetTextValueTime(TimeSpan timeSpan, KeyTimeMeasures keyTimeMeasures,
                                                       bool totalValue) const {
    return {GetValueFromSpan(timeSpan, keyTimeMeasures, totalValue),
            _providerTextTime ? _providerTextTime->TextMeasure(keyTimeMeasures) : "", keyTimeMeasures};
}

std::string FormatterOneValueType::FormatTime(TimeSpan timeSpan) const {
    return _textValueTimeSpan.GetTextValueTime(timeSpan, _measures, _isTotal).ToString();
}

std::string FormatterTimeOneValue::FormatTime(TimeSpan timeSpan) const {
    return _textValueTimeSpan.GetTextValueTime(timeSpan, LargestUnit(timeSpan, Seconds), _totalTimeValue)
        .ToString();
}

std::string FormatterTimerTwoValues::FormatTime(TimeSpan timeSpan) const {
    // Stopping at Minutes leaves a unit for the second number: 45 seconds becomes "0 45" when the
    // suffixes are empty.
    const KeyTimeMeasures first = LargestUnit(timeSpan, Minutes);
    return FormattedValues(GetTextValue(timeSpan, first, true), GetTextValue(timeSpan, Below(first)));
}

TextValueTime FormatterTimerTwoValues::GetTextValue(TimeSpan timeSpan, KeyTimeMeasures unit,
                                                    bool isTotal) const {
    return _textValueTimeSpan.GetTextValueTime(timeSpan, unit, isTotal);
}

std::string FormatterTimerTwoValues::FormattedValues(const TextValueTime& first,
                                                     const TextValueTime& second) {
    return first.ToString() + ' ' + second.ToTwoDigitString();
}

TextValueTime FormatterTimer::GetTextValue(TimeSpan timeSpan, KeyTimeMeasures unit, bool isTotal) const {
    return _textValueTimeSpan.GetTextValueTime(timeSpan, unit, isTotal);
}

std::string FormatterTimer::FormattedValues(std::string first,
                                            std::initializer_list<TextValueTime> others) const {
    for (const TextValueTime& other : others) first += _separator + other.ToTwoDigitString();
    return first;
}

std::string FormatterTimerHourMinutes::FormatTime(TimeSpan timeSpan) const {
    return FormattedValues(GetTextValue(timeSpan, Hours, true).ToTwoDigitString(),
                           {GetTextValue(timeSpan, Minutes)});
}

std::string FormatterTimerMinutesSeconds::FormatTime(TimeSpan timeSpan) const {
    return FormattedValues(GetTextValue(timeSpan, Minutes, true).ToTwoDigitString(),
                           {GetTextValue(timeSpan, Seconds)});
}

std::string FormatterTimerThreeValue::FormatTime(TimeSpan timeSpan) const {
    // Two units must fit below the first, hence Hours as the lowest. 26 hours and 3 minutes starts
    // at days and gives "1:02:03" with the default separator and no suffixes.
    const KeyTimeMeasures first = LargestUnit(timeSpan, Hours);
    return FormattedValues(
        GetTextValue(timeSpan, first, true).ToString(),
        {GetTextValue(timeSpan, Below(first)), GetTextValue(timeSpan, Below(Below(first)))});
}

std::string FormatterMsBase::Format(std::int64_t milliseconds) const {
    return FormatNumber(static_cast<std::int32_t>(milliseconds / 1000));
}

std::string FormatterMsRoundSec::Format(std::int64_t milliseconds) const {
    // The cast comes before the division to keep the fraction: 1500 gives 1.5, not 1.
    return FormatText(_template, static_cast<float>(milliseconds) / 1000);
}

FormatterMsRoundWithValue::FormatterMsRoundWithValue(int roundValue) : _roundValue(roundValue) {
    // Format divides by this value, so zero must not get in.
    if (roundValue <= 0) throw std::invalid_argument("roundValue must be positive");
}

std::string FormatterMsRoundWithValue::Format(std::int64_t milliseconds) const {
    // Integer steps from left to right: with a round value of 5, 17500 becomes 17, then 3, then
    // 15.
    return FormatNumber(milliseconds / 1000 / _roundValue * _roundValue);
}

}  // namespace jigsaw::inline app
