/*
 * Shows texts, numbers and durations on one graphic and skips a write that repeats the last one.
 * `SetText` remembers its string in `lastText` and `SetValue` its arguments in `lastValueData`;
 * each clears the other's memory, so a change from one kind to the other is always written.
 * Modules hear of a text before it is drawn, but of a value after, so that what they draw through
 * `SetText_INTERNAL` is not overwritten by the final number.
 */
#include "ui/components/text_component.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/culture.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(TextComponent);

void TextComponent::Describe(Fields<TextComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("ignoreEndOfLine", &TextComponent::ignoreEndOfLine);
    fields("graphics", &TextComponent::graphics);
    fields("timeResultStrings", &TextComponent::timeResultStrings);
}

bool TextComponent::ValueData::operator==(const ValueData& other) const {
    // A first `SetValue(0)` has the same value, source and forms as the empty memory; only
    // `isCreated` tells them apart and lets the 0 be drawn.
    return (value == other.value || (std::isnan(value) && std::isnan(other.value))) &&
           sourceValue == other.sourceValue && timeValueResult == other.timeValueResult &&
           timeShortestVariant == other.timeShortestVariant && isCreated == other.isCreated;
}

std::size_t TextComponent::ValueData::Hash() const {
    // Every not-a-number and both zeros are equal, so they hash alike.
    const double hashed = std::isnan(value) ? std::numeric_limits<double>::quiet_NaN()
                          : value == 0      ? 0.0
                                            : value;
    std::size_t hash = std::hash<double>{}(hashed);
    hash = hash * 397 ^ static_cast<std::size_t>(sourceValue);
    hash = hash * 397 ^ static_cast<std::size_t>(timeValueResult);
    return hash * 397 ^ static_cast<std::size_t>(timeShortestVariant);
}

void TextComponent::ValidateEditor() {
    if (!graphics) graphics = Object().GetComponent<Text>();
    WindowComponent::ValidateEditor();
}

std::string TextComponent::GetText() const {
    return graphics ? graphics->GetText() : std::string();
}

void TextComponent::SetText(std::string text) {
    if (text == lastText) return;
    if (ignoreEndOfLine) std::ranges::replace(text, '\n', ' ');

    lastValueData = {};
    // The memory takes a copy, as the modules and the graphic still need `text`. After a value or
    // a reset, the modules are given an empty previous text.
    const std::string previous = std::exchange(lastText, text).value_or("");
    for (auto* module : GetModules<TextComponentModule>()) module->OnSetText(previous, text);
    SetText_INTERNAL(std::move(text));
}

void TextComponent::SetValue(double value, SourceValue sourceValue, TimeResult timeValueResult,
                             TimeResult timeShortestVariant) {
    const ValueData data{value, sourceValue, timeValueResult, timeShortestVariant, true};
    if (data == lastValueData) return;
    // After a text or a reset there is no number to count from, so the modules are given 0:
    // `SetValue(5)` then reports 0 to 5, and a following `SetValue(8)` reports 5 to 8.
    const double previous = lastValueData.isCreated ? lastValueData.value : 0;
    lastValueData = data;
    lastText.reset();

    const TimeSpan duration = DurationOf(value, sourceValue);
    // The forms are compared by their order in `TimeResult`, so reordering that enum changes what
    // is shown. `TimeMS` with a requested `TimeDHMS` may be shortened; a shortest form that is not
    // below the requested one is ignored and the requested pattern is used.
    const std::string pattern =
        timeShortestVariant > TimeResult::None && timeShortestVariant < timeValueResult
            ? GetShortestString(duration, timeShortestVariant, timeValueResult)
            : GetFormatTimeString(timeResultStrings, timeValueResult);
    SetText_INTERNAL(sourceValue == SourceValue::Digits ? FormatNumber(value, {}, Culture::Device().Numbers())
                                                        : duration.ToString(pattern));
    for (auto* module : GetModules<TextComponentModule>())
        module->OnSetValue(previous, value, sourceValue, pattern);
}

void TextComponent::SetTimeResultString(TimeValue timeValue, const FormatTimeString& str) {
    TimeResultStrings& pieces = timeResultStrings;
    switch (timeValue) {
        case TimeValue::Milliseconds: pieces.millisecondsString = str.GetValue(); break;
        case TimeValue::Seconds: pieces.secondsString = str.GetValue(); break;
        case TimeValue::Minutes: pieces.minutesString = str.GetValue(); break;
        case TimeValue::Hours: pieces.hoursString = str.GetValue(); break;
        case TimeValue::Days: pieces.daysString = str.GetValue(); break;
    }
}

std::string TextComponent::GetFormatTimeString(const TimeResultStrings& pieces, TimeResult result) {
    using enum TimeResult;
    switch (result) {
        case TimeMS: return pieces.minutesString + pieces.secondsString;
        case TimeMSmi: return pieces.minutesString + pieces.secondsString + pieces.millisecondsString;
        // Ends with `minutesStringEnd` because `minutesString` closes with a separator for the
        // seconds: the default pieces give `hh\:mm` here and `mm\:ss` for `TimeMS`.
        case TimeHM: return pieces.hoursString + pieces.minutesStringEnd;
        case TimeHMS:
        case TimeHMSmi: return pieces.hoursString + pieces.minutesString + pieces.secondsString;
        case TimeDHMS:
        case TimeDHMSmi:
            return pieces.daysString + pieces.hoursString + pieces.minutesString + pieces.secondsString;
        case None: break;
    }
    return {};
}

std::string TextComponent::GetShortestString(TimeSpan duration, TimeResult shortest,
                                             TimeResult requested) const {
    using enum TimeResult;
    const auto variant = [&] {
        // These forms are used as given, whatever the duration.
        if (shortest == TimeHM || shortest == TimeDHMS || shortest == TimeDHMSmi) return shortest;
        // Relies on `TimeResult` listing the forms with milliseconds after all the others.
        const bool withMilliseconds = shortest >= TimeMSmi;
        // `requested` is not looked at here: 25 hours from `TimeMS` towards `TimeHMS` give
        // `TimeDHMS`.
        if (duration.TotalDays() >= 1) return withMilliseconds ? TimeDHMSmi : TimeDHMS;
        const TimeResult withHours = withMilliseconds ? TimeHMSmi : TimeHMS;
        if (shortest == withHours) return withHours;
        // From `TimeMS` towards `TimeDHMS`, 90 minutes give `TimeHMS` and 5 minutes stay `TimeMS`.
        return duration.TotalHours() >= 1 && requested >= withHours ? withHours : shortest;
    };
    return GetFormatTimeString(timeResultStrings, variant());
}

Color TextComponent::GetColor() const {
    return graphics ? graphics->color : Color::White;
}

void TextComponent::SetColor(Color color) {
    if (graphics) graphics->color = color;
}

void TextComponent::SetText_INTERNAL(std::string text) {
    // Without a graphic the write is dropped, while the setters still update their memory and tell
    // the modules.
    if (graphics) graphics->SetText(std::move(text));
}

void TextComponent::ResetInstance() {
    lastText.reset();
    lastValueData = {};
}

void TextComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    ResetInstance();
}

}  // namespace jigsaw::inline ui
