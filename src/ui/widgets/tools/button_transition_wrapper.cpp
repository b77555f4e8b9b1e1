#include "ui/widgets/tools/button_transition_wrapper.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {
namespace {

/// No tint brings out a channel that is zero, so that one is left alone.
Color DivideColor(Color wanted, Color own) {
    const auto divide = [](float a, float b) { return b == 0 ? 1 : a / b; };
    return {divide(wanted.r, own.r), divide(wanted.g, own.g), divide(wanted.b, own.b),
            divide(wanted.a, own.a)};
}

void ApplyColorTintToTargets(std::span<const Handle<Graphic>> targets, Color color, float duration,
                             bool divideColor) {
    for (const Handle<Graphic>& target : targets) {
        if (target) CrossFadeTint(*target, divideColor ? DivideColor(color, target->color) : color, duration);
    }
}

}  // namespace

JIGSAW_TYPE(ButtonTransitionWrapper);

void ConfigButtonTransition::Describe(Fields<ConfigButtonTransition>& fields) {
    fields("targets", &ConfigButtonTransition::targets);
    fields("block", &ConfigButtonTransition::block);
    fields("divideColor", &ConfigButtonTransition::divideColor);
}

void ButtonHandlerStateTransition::PostDoStateTransition(SelectionState state, bool instant) const {
    for (const auto& [targets, block, divideColor] : _configs) {
        ApplyColorTintToTargets(targets, block.ColorOf(state) * block.colorMultiplier,
                                instant ? 0 : block.fadeDuration, divideColor);
    }
}

void ButtonHandlerStateTransition::Reset() const {
    for (const ConfigButtonTransition& config : _configs)
        ApplyColorTintToTargets(config.targets, Color::White, 0, false);
}

void ButtonTransitionWrapper::Describe(Fields<ButtonTransitionWrapper>& fields) {
    fields.Base<Button>();
    fields("configsButtonTransition", &ButtonTransitionWrapper::configsButtonTransition);
}

void ButtonTransitionWrapper::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    HandlerStateTransition().PostDoStateTransition(state, instant);
}

}  // namespace jigsaw::inline ui
