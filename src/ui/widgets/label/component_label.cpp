/*
 * Writes a label's value into a text, formatted by its view type, and lets numbers roll from the
 * old value to the new. A pass subscribes to the labels' updates and then reads value and colour;
 * a later update with this tag reads the value again. Strings and dates are written directly,
 * while numbers go through `RollTo`, which either writes at once or starts a tween. Both ways end
 * in `Write`, which records the number shown, and that record is where the next roll starts. A
 * separate module sets size and colour of a text by device.
 */
#include "ui/widgets/label/component_label.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/text/text.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentLabel);
JIGSAW_TYPE(ModuleLabelTargetTune);

void ComponentLabel::Describe(Fields<ComponentLabel>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("typeLabelView", &ComponentLabel::typeLabelView);
    fields("formatString", &ComponentLabel::formatString);
    fields("formatFloat", &ComponentLabel::formatFloat);
    fields("animatedUpdate", &ComponentLabel::animatedUpdate);
    fields("durationAnimationUpdate", &ComponentLabel::durationAnimationUpdate);
}

void ComponentLabel::OnPassViewModel(const ViewModelPtr&) {
    if (!RequireViewModel()) return;
    const auto labels = GetViewModelComponent<ComponentViewModelLabel>();
    if (!labels) return;

    AddSubscription(labels->OnUpdated.Subscribe({this, &ComponentLabel::OnUpdated}));
    UpdateLabel();
    UpdateColor();
}

void ComponentLabel::CleanupViewModel() {
    // The roll has to end before the resets, because its steps write `LastValueInt` or
    // `LastValueFloat`. A step after them would leave a number behind, and the next view model's
    // first value would roll from it.
    _roll.Complete();
    LastValueInt.reset();
    LastValueFloat.reset();
    ComponentTargetWrapper::CleanupViewModel();
}

void ComponentLabel::OnUpdated(const std::string& key) {
    if (key == GetTag()) UpdateLabel();
}

void ComponentLabel::UpdateLabel() {
    const auto labels = GetViewModelComponent<ComponentViewModelLabel>();
    if (!labels) return;

    switch (typeLabelView) {
        case TypeLabelView::ViewString: return SetTextFormat(labels->GetLabelValue(GetTag(), *ViewModel()));
        case TypeLabelView::ViewFloat: return RollTo(labels->GetLabelValueFloat(GetTag()), LastValueFloat);
        case TypeLabelView::ViewInt: return RollTo(labels->GetLabelValueInt(GetTag()), LastValueInt);
        case TypeLabelView::ViewDateTime: return SetTextFormat(labels->GetLabelValueDateTime(GetTag()));
    }
    // Reached when the field holds a number outside the enum, since each named case returns.
    throw std::out_of_range(fmt::format("No label view {}", static_cast<int>(typeLabelView)));
}

void ComponentLabel::UpdateColor() {
    const auto graphics = GetViewModelComponent<ComponentViewModelGraphics>();
    // With no graphics or no colour under the tag, the text keeps the colour it has.
    if (const auto color = graphics ? graphics->TryGetColor(GetTag()) : std::nullopt)
        targetComponent->SetColor(*color);
}

void ComponentLabel::SetText(int value) {
    _roll.Kill();
    Write(value);
}

void ComponentLabel::SetText(float value) {
    _roll.Kill();
    Write(value);
}

void ComponentLabel::SetTextFormat(const FormatArgument& value) {
    // A roll still running would overwrite this text at its next step.
    _roll.Kill();
    WriteFormatted(value);
}

template <class Number>
void ComponentLabel::RollTo(Number value, std::optional<Number> last) {
    // With no earlier number there is nothing to roll from, and an equal one needs no roll.
    // `SetText` also stops a roll that is under way.
    if (!animatedUpdate || !last || *last == value) return SetText(value);
    _roll.Kill();
    // Each step goes through `Write`, so a roll cut short leaves the number on screen as the next
    // start. If a roll from 10 to 20 has reached 14 when 30 arrives, the new one runs from 14 to
    // 30.
    _roll = TweenValue(this, *last, value, durationAnimationUpdate, [this](Number step) { Write(step); });
}

void ComponentLabel::Write(int value) {
    WriteFormatted(value);
    LastValueInt = value;
}

void ComponentLabel::Write(float value) {
    WriteFormatted(FormatNumber(value, formatFloat));
    // Keeps the exact value, not the formatted one, so rounding in the text does not shift the
    // start of the next roll.
    LastValueFloat = value;
}

void ComponentLabel::WriteFormatted(const FormatArgument& value) {
    targetComponent->SetText(FormatText(formatString.empty() ? "{0}" : formatString, value));
}

void ConfigLabelTargetParams::Describe(Fields<ConfigLabelTargetParams>& fields) {
    fields("target", &ConfigLabelTargetParams::target);
    fields("fontSize", &ConfigLabelTargetParams::fontSize).Required();
    fields("overrideColor", &ConfigLabelTargetParams::overrideColor);
    fields("color", &ConfigLabelTargetParams::color);
}

void ModuleLabelTargetTune::Describe(Fields<ModuleLabelTargetTune>& fields) {
    fields("configsOverride", &ModuleLabelTargetTune::configsOverride);
}

void ModuleLabelTargetTune::OnInit() {
    for (const ConfigLabelTargetParams& config : configsOverride) {
        // The first fitting override ends the loop, so a narrow target must stand before a broader
        // one. When none fits, the text keeps its own size and colour.
        if (!config.target.IsValid(WindowSystemTargetData())) continue;
        textComponent->graphics->SetFontSize(config.fontSize);
        if (config.overrideColor) textComponent->SetColor(config.color);
        return;
    }
}

}  // namespace jigsaw::inline ui
