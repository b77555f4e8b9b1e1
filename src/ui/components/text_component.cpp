#include "ui/components/text_component.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/culture.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(TextComponent);

void TextComponent::Describe(Fields<TextComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("graphics", &TextComponent::graphics);
    fields("ignoreEndOfLine", &TextComponent::ignoreEndOfLine);
    fields("timeResultStrings", &TextComponent::timeResultStrings);
}

bool TextComponent::ValueData::operator==(const ValueData& other) const {
    return (value == other.value || (std::isnan(value) && std::isnan(other.value))) &&
           sourceValue == other.sourceValue && timeValueResult == other.timeValueResult &&
           timeShortestVariant == other.timeShortestVariant;
}

void TextComponent::ValidateEditor() {
    if (!graphics) graphics = Object().GetComponent<Text>();
    WindowComponent::ValidateEditor();
}

std::string TextComponent::GetText() const {
    return graphics ? graphics->GetText() : std::string();
}

void TextComponent::SetText(std::string text) {
    if (text == _lastText) return;
    if (ignoreEndOfLine) std::ranges::replace(text, '\n', ' ');

    _lastValue.reset();
    const std::string previous = std::exchange(_lastText, text).value_or("");
    for (auto* module : GetModules<TextComponentModule>()) module->OnSetText(previous, text);
    SetText_INTERNAL(std::move(text));
}

void TextComponent::SetJoined(std::vector<JoinPart> parts) {
    const auto kind = [](const JoinPart& part) { return part.index(); };
    const auto sameForm = [&](const std::vector<JoinPart>& last) {
        return std::ranges::equal(last, parts, {}, kind, kind);
    };
    auto last = std::ranges::find_if(_lastJoins, sameForm);
    if (last == _lastJoins.end()) {
        last = _lastJoins.emplace(last);
    } else if (*last == parts) {
        return;
    }

    _joined.clear();
    for (const JoinPart& part : parts) {
        if (const auto* text = std::get_if<std::string>(&part)) {
            _joined += *text;
        } else {
            _joined += std::to_string(std::get<int>(part));
        }
    }
    *last = std::move(parts);
    SetText(_joined);
}

void TextComponent::SetValue(double value, SourceValue sourceValue, TimeResult timeValueResult,
                             TimeResult timeShortestVariant) {
    const ValueData data{value, sourceValue, timeValueResult, timeShortestVariant};
    if (data == _lastValue) return;
    const double previous = _lastValue ? _lastValue->value : 0;
    _lastValue = data;
    _lastText.reset();

    const TimeSpan duration = DurationOf(value, sourceValue);
    const std::string pattern =
        timeResultStrings.GetShortestString(duration, timeShortestVariant, timeValueResult);
    SetText_INTERNAL(sourceValue == SourceValue::Digits ? FormatNumber(value, {}, Culture::Device().Numbers())
                                                        : duration.ToString(pattern));
    for (auto* module : GetModules<TextComponentModule>())
        module->OnSetValue(previous, value, sourceValue, pattern);
}

void TextComponent::SetTimeResultString(TimeValue piece, const FormatTimeString& text) {
    timeResultStrings.Set(piece, text);
}

Color TextComponent::GetColor() const {
    return graphics ? graphics->color : Color::White;
}

void TextComponent::SetColor(Color color) {
    if (graphics) graphics->color = color;
}

void TextComponent::SetText_INTERNAL(std::string text) {
    if (graphics) graphics->SetText(std::move(text));
}

void TextComponent::ResetInstance() {
    _lastText.reset();
    _lastValue.reset();
}

void TextComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    ResetInstance();
}

}  // namespace jigsaw::inline ui
