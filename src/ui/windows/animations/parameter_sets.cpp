#include "ui/windows/animations/parameter_sets.hpp"

#include "engine/render/graphic.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(AlphaAnimationParameters);
JIGSAW_TYPE(ColorAnimationParameters);
JIGSAW_TYPE(RectAnimationParameters);
JIGSAW_TYPE(AnimationParametersRectByMotion);
JIGSAW_TYPE(AnimationParametersAlphaConfig);
JIGSAW_TYPE(AnimationParametersRectConfig);

void AlphaState::Describe(Fields<AlphaState>& fields) {
    fields("alpha", &AlphaState::alpha).ShortForm();
}

AlphaState AlphaState::Lerp(AlphaState from, AlphaState to, float value) {
    return {Interpolate(from.alpha, to.alpha, Clamp01(value))};
}

void AlphaAnimationParameters::Describe(Fields<AlphaAnimationParameters>& fields) {
    fields.Base<AnimationParametersOf>();
    fields("canvasGroup", &AlphaAnimationParameters::canvasGroup);
}

void AlphaAnimationParameters::ApplyToTarget(const AlphaState& state) {
    if (canvasGroup) canvasGroup->alpha = state.alpha;
}

void AnimationParametersAlphaConfig::Describe(Fields<AnimationParametersAlphaConfig>& fields) {
    fields.Base<AnimationTiming>();
    fields.Base<AnimationStates>();
}

void AnimationParametersAlphaConfig::Apply(AnimationParameters& parameters) const {
    AnimationParametersConfig::Apply(parameters);
    if (auto* states = dynamic_cast<AnimationStates*>(&parameters)) *states = *this;
}

void ColorState::Describe(Fields<ColorState>& fields) {
    fields("color", &ColorState::color).ShortForm();
}

ColorState ColorState::Lerp(ColorState from, ColorState to, float value) {
    return {Interpolate(from.color, to.color, Clamp01(value))};
}

void ColorAnimationParameters::Describe(Fields<ColorAnimationParameters>& fields) {
    fields.Base<AnimationParametersOf>();
    fields("graphics", &ColorAnimationParameters::graphics);
}

void ColorAnimationParameters::ApplyToTarget(const ColorState& state) {
    for (const Handle<Graphic>& graphic : graphics) {
        if (graphic) graphic->color = state.color;
    }
}

void RectState::Describe(Fields<RectState>& fields) {
    fields("anchorPosition", &RectState::anchorPosition);
    fields("rotation", &RectState::rotation);
    fields("scale", &RectState::scale);
}

RectState RectState::Default(AnimationState state) {
    if (state == AnimationState::Reset) return {.anchorPosition{0, -100}};
    if (state == AnimationState::Hide) return {.anchorPosition{0, 100}};
    return {};
}

RectState RectState::Lerp(const RectState& from, const RectState& to, float value) {
    const float t = Clamp01(value);
    return {Interpolate(from.anchorPosition, to.anchorPosition, t),
            SlerpUnclamped(from.rotation, to.rotation, value), Interpolate(from.scale, to.scale, t)};
}

void RectAnimationParameters::Describe(Fields<RectAnimationParameters>& fields) {
    fields.Base<AnimationParametersOf>();
    fields("targetRect", &RectAnimationParameters::targetRect);
    fields("parameters", &RectAnimationParameters::parameters);
}

RectState RectAnimationParameters::GetCurrentState() const {
    if (!targetRect) return AnimationParametersOf::GetCurrentState();
    const Vector3 rotation = Rotation3D::FromEuler(targetRect->LocalEulerAngles()).ToEuler();
    return {targetRect->AnchoredPosition(), AdjustEulerAngles(rotation),
            Vector3::From(targetRect->LocalScale(), 1)};
}

Vector3 RectAnimationParameters::AdjustEulerAngles(Vector3 euler) {
    for (int axis = 0; axis < 3; ++axis) {
        if (euler[axis] > 180) euler[axis] -= 360;
    }
    return euler;
}

void RectAnimationParameters::ApplyToTarget(const RectState& state) {
    if (!targetRect) return;
    const auto animates = [this](AnimationParameter aspect) {
        return (static_cast<int>(parameters) & static_cast<int>(aspect)) != 0;
    };
    if (animates(AnimationParameter::Position)) targetRect->SetAnchoredPosition(state.anchorPosition);
    if (animates(AnimationParameter::Rotation)) targetRect->SetWorldEulerAngles(state.rotation);
    if (animates(AnimationParameter::Scale)) targetRect->SetLocalScale(state.scale.XY());
}

void AnimationParametersRectConfig::Describe(Fields<AnimationParametersRectConfig>& fields) {
    fields.Base<AnimationTiming>();
    fields.Base<AnimationStates>();
    fields("useConfigRect", &AnimationParametersRectConfig::useConfigRect);
    fields("parameters", &AnimationParametersRectConfig::parameters);
}

void AnimationParametersRectConfig::Apply(AnimationParameters& set) const {
    AnimationParametersConfig::Apply(set);
    auto* rectSet = dynamic_cast<RectAnimationParameters*>(&set);
    if (!useConfigRect || !rectSet) return;
    rectSet->parameters = parameters;
    static_cast<AnimationStates&>(*rectSet) = *this;
}

Ease AnimationParametersRectByMotion::GetEase(AnimationState state) const {
    const bool isWholeWay = Approximately(GetDuration(state), AnimationParameters::GetDuration(state));
    const bool isTransition = state == AnimationState::Show || state == AnimationState::Hide;
    return isWholeWay && isTransition ? AnimationParameters::GetEase(state) : Ease::Linear;
}

float AnimationParametersRectByMotion::GetDuration(AnimationState state) const {
    const float configured = AnimationParameters::GetDuration(state);
    const Vector2 start = (state == AnimationState::Show ? resetState : shownState).anchorPosition;
    const Vector2 target = GetState(state).anchorPosition;
    // A set that only turns or scales has no distance to go by.
    if (Approximately(start, target)) return configured;
    return Distance(GetCurrentState().anchorPosition, target) * configured / Distance(start, target);
}

}  // namespace jigsaw::inline ui
