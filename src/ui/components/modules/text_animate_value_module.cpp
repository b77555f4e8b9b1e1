#include "ui/components/modules/text_animate_value_module.hpp"

#include <cmath>

#include "engine/core/culture.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/windows/animations/tweener.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(TextComponentModuleAnimateValue);

void TextComponentModuleAnimateValue::Describe(Fields<TextComponentModuleAnimateValue>& fields) {
    fields("animationTime", &TextComponentModuleAnimateValue::animationTime);
    fields("roundToInt", &TextComponentModuleAnimateValue::roundToInt);
    fields("formatValue", &TextComponentModuleAnimateValue::formatValue);
}

void TextComponentModuleAnimateValue::OnSetValue(double previous, double value, SourceValue source,
                                                 const std::string& pattern) {
    if (_setValueInternal) return;
    Stop();
    // In doubles, so that the count ends on the very value, however large.
    const auto step = [=, this](float progress) {
        ShowStep(std::lerp(previous, value, progress), source, pattern);
    };
    Tweener::Current().Add(windowComponent.Get(), {.duration = animationTime, .tag = this, .onUpdate = step});
}

void TextComponentModuleAnimateValue::Stop() const {
    Tweener::Current().Stop(this);
}

void TextComponentModuleAnimateValue::ShowStep(double value, SourceValue source, const std::string& pattern) {
    TextComponent& text = *Target();
    if (source != SourceValue::Digits) return text.WriteText(DurationOf(value, source).ToString(pattern));

    const double number = roundToInt ? RoundHalfToEven(value) : value;
    if (formatValue.empty()) {
        _setValueInternal = true;
        const Finally done([this] { _setValueInternal = false; });
        text.SetValue(number);
        return;
    }
    const NumberFormat symbols = Culture::Device().Numbers();
    text.WriteText(roundToInt ? FormatNumber(RoundToInt(number), formatValue, symbols)
                              : FormatNumber(static_cast<float>(number), formatValue, symbols));
}

}  // namespace jigsaw::inline ui
