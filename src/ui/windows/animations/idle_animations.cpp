/*
 * Builds and runs the decorative tweens. `Run` ends the run under way, asks the subclass for a
 * tween through `Build`, and then puts the ease and loop count on it, so `Build` needn't deal with
 * either.
 */
#include "ui/windows/animations/idle_animations.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/rect_tweens.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(AnimationTweenBlendableRotate);
JIGSAW_TYPE(AnimationTweenScaleInOut);

void AnimationTween::Describe(Fields<AnimationTween>& fields) {
    fields("targetRect", &AnimationTween::targetRect);
    fields("duration", &AnimationTween::duration);
    fields("ease", &AnimationTween::ease);
    fields("loop", &AnimationTween::loop);
}

void AnimationTween::Run() {
    // The call is virtual, so a scaling tween is back at `scaleFrom` before the new one is built.
    // Without a target the old run ends and no new one starts.
    Kill();
    if (targetRect) _animation = Build(*targetRect).SetEase(ease).SetLoops(loop ? Tween::Forever : 1);
}

void AnimationTweenBlendableRotate::Describe(Fields<AnimationTweenBlendableRotate>& fields) {
    fields.Base<AnimationTween>();
    fields("byValue", &AnimationTweenBlendableRotate::byValue);
    fields("rotateMode", &AnimationTweenBlendableRotate::rotateMode);
}

Tween AnimationTweenBlendableRotate::Build(RectTransform& target) const {
    // A `byValue` of 270 turns by -90 with `Shortest`, and by the full 270 otherwise.
    return TweenRotationBy(target, rotateMode == RotateMode::Shortest ? DeltaAngle(0, byValue) : byValue,
                           duration);
}

void AnimationTweenScaleInOut::Describe(Fields<AnimationTweenScaleInOut>& fields) {
    fields.Base<AnimationTween>();
    fields("scaleFrom", &AnimationTweenScaleInOut::scaleFrom);
    fields("delta", &AnimationTweenScaleInOut::delta);
}

void AnimationTweenScaleInOut::Kill() {
    // This has to come before the base call, after which the tween no longer counts as running. A
    // run that has already ended leaves the scale alone.
    if (IsRunning() && targetRect) targetRect->SetLocalScale(scaleFrom);
    AnimationTween::Kill();
}

Tween AnimationTweenScaleInOut::Build(RectTransform& target) const {
    constexpr float SecondsEachWay = 1;
    return Sequence(&target)
        .Append(TweenScale(target, scaleFrom + delta, SecondsEachWay))
        .Append(TweenScale(target, scaleFrom, SecondsEachWay));
}

}  // namespace jigsaw::inline ui
