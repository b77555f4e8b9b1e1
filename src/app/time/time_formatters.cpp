#include "app/time/time_formatters.hpp"

#include <stdexcept>

#include "engine/core/format.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline app {
namespace {

using enum KeyTimeMeasures;

KeyTimeMeasures Below(KeyTimeMeasures unit) {
    return KeyTimeMeasures(static_cast<int>(unit) + 1);
}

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
    return _values.GetTextValueTime(timeSpan, _measures, _isTotal).ToString();
}

std::string FormatterTimeOneValue::FormatTime(TimeSpan timeSpan) const {
    return _values.GetTextValueTime(timeSpan, LargestUnit(timeSpan, Seconds), _totalTimeValue).ToString();
}

std::string FormatterTimerTwoValues::FormatTime(TimeSpan timeSpan) const {
    const KeyTimeMeasures first = LargestUnit(timeSpan, Minutes);
    return _values.GetTextValueTime(timeSpan, first, true).ToString() + ' ' +
           _values.GetTextValueTime(timeSpan, Below(first)).ToTwoDigitString();
}

std::string FormatterTimer::FormatLesserUnits(TimeSpan timeSpan, KeyTimeMeasures first, int count) const {
    std::string text;
    for (KeyTimeMeasures unit = first; count > 0; --count) {
        unit = Below(unit);
        text += _separator + _values.GetTextValueTime(timeSpan, unit).ToTwoDigitString();
    }
    return text;
}

std::string FormatterTimerHourMinutes::FormatTime(TimeSpan timeSpan) const {
    return _values.GetTextValueTime(timeSpan, Hours, true).ToTwoDigitString() +
           FormatLesserUnits(timeSpan, Hours, 1);
}

std::string FormatterTimerMinutesSeconds::FormatTime(TimeSpan timeSpan) const {
    return _values.GetTextValueTime(timeSpan, Minutes, true).ToTwoDigitString() +
           FormatLesserUnits(timeSpan, Minutes, 1);
}

std::string FormatterTimerThreeValue::FormatTime(TimeSpan timeSpan) const {
    const KeyTimeMeasures first = LargestUnit(timeSpan, Hours);
    return _values.GetTextValueTime(timeSpan, first, true).ToString() + FormatLesserUnits(timeSpan, first, 2);
}

std::string FormatterMsBase::Format(std::int64_t milliseconds) const {
    return FormatNumber(milliseconds / 1000);
}

std::string FormatterMsRoundSec::Format(std::int64_t milliseconds) const {
    return FormatText(_template, static_cast<float>(milliseconds) / 1000);
}

FormatterMsRoundWithValue::FormatterMsRoundWithValue(int roundValue) : _roundValue(roundValue) {
    if (roundValue <= 0) throw std::invalid_argument("roundValue must be positive");
}

std::string FormatterMsRoundWithValue::Format(std::int64_t milliseconds) const {
    return FormatNumber(milliseconds / 1000 / _roundValue * _roundValue);
}

}  // namespace jigsaw::inline app
