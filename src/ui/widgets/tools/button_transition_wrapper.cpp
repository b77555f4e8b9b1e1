/*
 * Tints extra graphics along with a button's state, beyond what the button itself changes. Each
 * transition is mapped to a colour of every config's block, scaled by the block's multiplier, and
 * faded onto that config's targets. A config may have the colour divided by the graphic's own, so
 * that the product of tint and graphic comes out as the block's colour.
 */
#include "ui/widgets/tools/button_transition_wrapper.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ButtonTransitionWrapper);

Color ExtensionColorBlock::GetColor(const ColorBlock& block, TypeButtonStateTransition type) {
    switch (type) {
        case TypeButtonStateTransition::Normal: return block.normalColor;
        case TypeButtonStateTransition::Highlighted: return block.highlightedColor;
        case TypeButtonStateTransition::Pressed: return block.pressedColor;
        case TypeButtonStateTransition::Selected: return block.selectedColor;
        case TypeButtonStateTransition::Disabled: return block.disabledColor;
        case TypeButtonStateTransition::None: break;
    }
    // None ends here, as does a value outside the enum, and gives opaque black.
    return Color(0, 0, 0, 1);
}

void ConfigButtonTransition::Describe(Fields<ConfigButtonTransition>& fields) {
    fields("targets", &ConfigButtonTransition::targets);
    fields("block", &ConfigButtonTransition::block);
    fields("divideColor", &ConfigButtonTransition::divideColor);
}

std::vector<Handle<Graphic>> ButtonHandlerStateTransition::GetGraphicsToReset(
    std::span<const ConfigButtonTransition> configs) {
    std::vector<Handle<Graphic>> graphics;
    // A graphic named by two configs is listed twice, which only sets the same tint twice on a
    // reset. Empty handles are kept too, and are skipped when tinting.
    for (const ConfigButtonTransition& config : configs)
        graphics.insert(graphics.end(), config.targets.begin(), config.targets.end());
    return graphics;
}

void ButtonHandlerStateTransition::PostDoStateTransition(TypeButtonStateTransition state,
                                                         bool instant) const {
    for (const auto& [targets, block, divideColor] : _configs) {
        // The multiplier is applied before any division: a pressed red of 0.5 with a multiplier of
        // 2 asks for 1.0. Configs run in order, so a graphic in two of them gets the later one's
        // tint last.
        ApplyColorTintToTargets(targets, ExtensionColorBlock::GetColor(block, state) * block.colorMultiplier,
                                instant ? 0 : block.fadeDuration, divideColor);
    }
}

void ButtonHandlerStateTransition::Reset() const {
    // White is the neutral tint, and undivided it leaves each graphic showing its own colour.
    ApplyColorTintToTargets(_graphicsToReset, Color::White, 0, false);
}

void ButtonHandlerStateTransition::ApplyColorTintToTargets(std::span<const Handle<Graphic>> targets,
                                                           Color color, float duration, bool divideColor) {
    for (const Handle<Graphic>& target : targets) {
        if (!target) continue;
        const Color own = target->color;
        // Each channel is divided by itself, alpha included. For a wanted red of 0.4 on a graphic
        // whose red is 0.8 the tint is 0.5, and 0.5 times 0.8 is 0.4 again.
        const Color tint = divideColor ? Color(DivideColor(color, own, 0), DivideColor(color, own, 1),
                                               DivideColor(color, own, 2), DivideColor(color, own, 3))
                                       : color;
        CrossFadeTint(*target, tint, duration);
    }
}

// The index must be 0 to 3, for red, green, blue and alpha.
float ButtonHandlerStateTransition::DivideColor(Color colorA, Color colorB, int index) {
    const float channels[2][4] = {{colorA.r, colorA.g, colorA.b, colorA.a},
                                  {colorB.r, colorB.g, colorB.b, colorB.a}};
    const float divisor = channels[1][index];
    // A channel that is 0 stays 0 under any factor, so 1 stands in for the impossible quotient.
    return divisor == 0 ? 1 : channels[0][index] / divisor;
}

// A new selection state needs an entry here and a case in GetColor; without the entry it counts as
// None.
const std::map<SelectionState, TypeButtonStateTransition> ButtonTransitionWrapper::Converter = {
    {SelectionState::Normal, TypeButtonStateTransition::Normal},
    {SelectionState::Highlighted, TypeButtonStateTransition::Highlighted},
    {SelectionState::Pressed, TypeButtonStateTransition::Pressed},
    {SelectionState::Selected, TypeButtonStateTransition::Selected},
    {SelectionState::Disabled, TypeButtonStateTransition::Disabled}};

void ButtonTransitionWrapper::Describe(Fields<ButtonTransitionWrapper>& fields) {
    fields.Base<Button>();
    fields("configsButtonTransition", &ButtonTransitionWrapper::configsButtonTransition);
}

ButtonHandlerStateTransition& ButtonTransitionWrapper::HandlerStateTransition() {
    // Made on first use, because the configs are filled in only after the button has been
    // constructed.
    if (!_handlerStateTransition) _handlerStateTransition.emplace(configsButtonTransition);
    return *_handlerStateTransition;
}

void ButtonTransitionWrapper::DoStateTransition(SelectionState state, bool instant) {
    const auto mapped = Converter.find(state);
    // The button's own transition goes first, so on a graphic that both tint, the config's tint is
    // applied last.
    Button::DoStateTransition(state, instant);
    HandlerStateTransition().PostDoStateTransition(
        mapped == Converter.end() ? TypeButtonStateTransition::None : mapped->second, instant);
}

}  // namespace jigsaw::inline ui
