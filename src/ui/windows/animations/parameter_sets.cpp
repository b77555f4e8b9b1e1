/*
 * Gives the alpha, colour and rect sets their behaviour: how two states blend, how a state is
 * written to its target, and how a shared config overwrites a set. Rect sets also read their
 * target back, so that a transition can begin from where the object stands. `Animates` filters
 * position, rotation and scale both when blending and when applying, so a channel left out keeps
 * its value. The by-motion set derives its duration from the distance left to go, and its ease
 * from that duration.
 */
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
    // Clamping keeps an ease that overshoots within the two ends: from 0 to 1, a value of 1.2
    // still gives 1.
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
    // A set whose states are of another kind fails the cast and takes the timing alone. For a
    // matching one just the states are assigned, so it keeps its own `canvasGroup`.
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
    // One colour, alpha included, goes to all the graphics, whatever they had before. Empty
    // handles in the list are skipped.
    for (const Handle<Graphic>& graphic : graphics) {
        if (graphic) graphic->color = state.color;
    }
}

void RectState::Describe(Fields<RectState>& fields) {
    fields("anchorPosition", &RectState::anchorPosition);
    fields("rotation", &RectState::rotation);
    fields("scale", &RectState::scale);
}

// An element with these defaults comes up from 100 units below its place and leaves to 100 units
// above it. Show and current share the plain default state.
RectState RectState::Default(AnimationState state) {
    if (state == AnimationState::Reset) return {{0, -100}, {}, Vector3::One};
    if (state == AnimationState::Hide) return {{0, 100}, {}, Vector3::One};
    return {};
}

RectState RectState::Lerp(const RectState& from, const RectState& to, float value) {
    const float t = Clamp01(value);
    return {Interpolate(from.anchorPosition, to.anchorPosition, t),
            SlerpUnclamped(from.rotation, to.rotation, value), Interpolate(from.scale, to.scale, t)};
}

void RectAnimationParametersBase::Describe(Fields<RectAnimationParametersBase>& fields) {
    fields.Base<AnimationParametersOf>();
    fields("parameters", &RectAnimationParametersBase::parameters);
}

void RectAnimationParameters::Describe(Fields<RectAnimationParameters>& fields) {
    fields.Base<RectAnimationParametersBase>();
    fields("targetRect", &RectAnimationParameters::targetRect);
}

void AnimationParametersRectByMotion::Describe(Fields<AnimationParametersRectByMotion>& fields) {
    fields.Base<RectAnimationParametersBase>();
    fields("rectLayout", &AnimationParametersRectByMotion::rectLayout);
}

AnimationParameters::State* RectAnimationParametersBase::GetCurrentState() {
    RectTransform* targetRect = Rect();
    // With no target to read, the state stored last stands in for it.
    if (!targetRect) return currentState.get();
    // The new state is taken from the pool before the previous one goes back, so the two are
    // different objects.
    const std::shared_ptr<RectState> previous = std::exchange(currentState, PoolClass<RectState>::Spawn());
    previous->Recycle();
    currentState->anchorPosition = targetRect->AnchoredPosition();
    currentState->rotation =
        AdjustEulerAngles(Rotation3D::FromEuler(targetRect->LocalEulerAngles()).ToEuler());
    // The target's scale has two axes, so z is filled with 1; `ApplyToTarget` drops it again.
    currentState->scale = Vector3::From(targetRect->LocalScale(), 1);
    return currentState.get();
}

void RectAnimationParametersBase::Blend(const RectState& from, const RectState& to, float value,
                                        RectState& current) {
    // The blend is complete before anything is written, so `current` may be the same object as
    // `from` or `to`.
    const RectState blended = RectState::Lerp(from, to, value);
    if (Animates(AnimationParameter::Position)) current.anchorPosition = blended.anchorPosition;
    if (Animates(AnimationParameter::Rotation)) current.rotation = blended.rotation;
    if (Animates(AnimationParameter::Scale)) current.scale = blended.scale;
}

Vector3 RectAnimationParametersBase::AdjustEulerAngles(Vector3 euler) {
    for (int axis = 0; axis < 3; ++axis) {
        // Brings 350 down to -10, while 180 stays as it is. One turn at most is taken off, so
        // angles above 540 would still end up over 180.
        if (euler[axis] > 180) euler[axis] -= 360;
    }
    return euler;
}

void RectAnimationParametersBase::ApplyToTarget(const RectState& state) {
    RectTransform* targetRect = Rect();
    if (!targetRect) return;
    if (Animates(AnimationParameter::Position)) targetRect->SetAnchoredPosition(state.anchorPosition);
    if (Animates(AnimationParameter::Rotation)) targetRect->SetWorldEulerAngles(state.rotation);
    if (Animates(AnimationParameter::Scale)) targetRect->SetLocalScale(state.scale.XY());
}

void AnimationParametersRectConfig::Describe(Fields<AnimationParametersRectConfig>& fields) {
    fields.Base<AnimationTiming>();
    fields.Base<AnimationStates>();
    fields("useConfigRect", &AnimationParametersRectConfig::useConfigRect);
    fields("parameters", &AnimationParametersRectConfig::parameters);
}

void AnimationParametersRectConfig::Apply(AnimationParameters& set) const {
    AnimationParametersConfig::Apply(set);
    auto* rectSet = dynamic_cast<RectAnimationParametersBase*>(&set);
    // The timing has been taken over by now in either case. `useConfigRect` decides only about the
    // choice of channels and the states.
    if (!useConfigRect || !rectSet) return;
    rectSet->parameters = parameters;
    // Assigning through the base leaves the set's target alone, so one config can serve many
    // objects.
    static_cast<AnimationStates&>(*rectSet) = *this;
}

Ease AnimationParametersRectByMotion::GetEase(AnimationState state) const {
    if (state != AnimationState::Show && state != AnimationState::Hide) return Ease::Linear;
    // `GetDuration` here is this class's own, shortened by distance, and is compared with the
    // configured one. A transition that begins partway runs linearly, while one over the whole
    // distance keeps its ease.
    const bool isWholeWay = Approximately(GetDuration(state), AnimationParameters::GetDuration(state));
    return isWholeWay ? AnimationParameters::GetEase(state) : Ease::Linear;
}

float AnimationParametersRectByMotion::GetDuration(AnimationState state) const {
    if (state != AnimationState::Show && state != AnimationState::Hide) return 0;
    const bool show = state == AnimationState::Show;
    const Vector2 target = (show ? shownState : hiddenState).anchorPosition;
    // A show is measured from the reset state and a hide from the shown one. Just the length of
    // that way counts, so an object that comes back from an equally distant hidden state also
    // takes the full time.
    const Vector2 start = (show ? resetState : shownState).anchorPosition;
    // Without a `rectLayout` the position comes from the state stored last.
    const Vector2 object = rectLayout ? rectLayout->AnchoredPosition() : currentState->anchorPosition;
    return GetAnimationTime(object, target, start, AnimationParameters::GetDuration(state));
}

float AnimationParametersRectByMotion::GetAnimationTime(Vector2 objectPosition, Vector2 targetPosition,
                                                        Vector2 startPosition, float duration) {
    // A set that only turns or scales has no distance to go by.
    if (Approximately(startPosition, targetPosition)) return duration;
    // Keeps the speed constant: on a way of 100 units that takes 0.3 seconds, an object with 50
    // left gets 0.15. An object further off than the start gets more than `duration`. The check
    // above also rules out a division by zero.
    return Distance(objectPosition, targetPosition) * duration / Distance(startPosition, targetPosition);
}

}  // namespace jigsaw::inline ui
