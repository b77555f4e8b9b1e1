/*
 * Makes a text count from its old value to the new one instead of jumping. `OnSetValue` starts a
 * tween tagged with the text component, and each update passes the value in between to `ShowStep`,
 * which formats and writes it. `_setValueInternal` marks the writes that the module makes itself.
 */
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

void TextComponentModuleAnimateValue::OnSetValue(double prevValue, double value, SourceValue sourceValue,
                                                 const std::string& strFormat) {
    // A value set by `ShowStep` must not start another count.
    if (_setValueInternal) return;
    // Ends the running count first, or two tweens would write to the same text.
    Stop();
    // The count runs in doubles, from 0 to 1 of the way, so that it ends on the very value, however large.
    Tweener::Current()
        .Add(Closure{.module = this, .sourceValue = sourceValue, .strFormat = strFormat}, animationTime, 0, 1)
        .Tag(textComponent.Get())
        .OwnedBy(windowComponent.Get())
        .OnUpdate([prevValue, value](const Closure& closure, float progress) {
            // From 100 to 200, a progress of 0.25 shows 125.
            closure.module->ShowStep(std::lerp(prevValue, value, progress), closure.sourceValue,
                                     closure.strFormat);
        });
}

void TextComponentModuleAnimateValue::Stop() const {
    // Without its component a count has no tag to be found by, and an absent tag would name other tweens.
    if (const TextComponent* text = textComponent.Get()) Tweener::Current().Stop(text);
}

void TextComponentModuleAnimateValue::ShowStep(double value, SourceValue source, const std::string& pattern) {
    TextComponent& text = *textComponent;
    // Durations use the caller's pattern; `roundToInt` and `formatValue` apply to digits alone.
    if (source != SourceValue::Digits)
        return text.SetText_INTERNAL(DurationOf(value, source).ToString(pattern));

    // Halves go to the even neighbour: 2.5 shows as 2, 3.5 as 4.
    const double number = roundToInt ? RoundHalfToEven(value) : value;
    if (formatValue.empty()) {
        _setValueInternal = true;
        // Resets the flag on leaving the scope, even by an exception; left set, it would make
        // `OnSetValue` ignore later values.
        const Finally done([this] { _setValueInternal = false; });
        text.SetValue(number);
        return;
    }
    const NumberFormat symbols = Culture::Device().Numbers();
    text.SetText_INTERNAL(roundToInt ? FormatNumber(RoundToInt(number), formatValue, symbols)
                                     : FormatNumber(static_cast<float>(number), formatValue, symbols));
}

}  // namespace jigsaw::inline ui
