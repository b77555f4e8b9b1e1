/*
 * Runs decoration effects that repeat until stopped: a restarted particle emitter, a linear spin
 * and a scale pulse. The base class turns the object's activation into calls of the virtual Enable
 * and Disable when `runOnEnable` is set; an owner that leaves it off makes those calls itself.
 * Both tween loops stop their previous run first.
 */
#include "ui/viewmodels/animations/animation_loops.hpp"

#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/rect_tweens.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(AnimationParticles);
JIGSAW_TYPE(AnimationRotateLoop);
JIGSAW_TYPE(AnimationScaleInOutLoop);

void Animation::Describe(Fields<Animation>& fields) {
    fields("runOnEnable", &Animation::runOnEnable);
    fields("setOnTop", &Animation::setOnTop);
}

void Animation::OnEnable() {
    if (runOnEnable) Enable();
}

void Animation::OnDisable() {
    if (runOnEnable) Disable();
}

void AnimationParticles::Describe(Fields<AnimationParticles>& fields) {
    fields.Base<Animation>();
    fields("particles", &AnimationParticles::particles).Required();
}

void AnimationParticles::Enable() {
    _isPlaying = true;
    particles->Play();
}

void AnimationParticles::Disable() {
    _isPlaying = false;
    if (particles) particles->Stop();
}

void AnimationParticles::OnUpdate() {
    // An emitter that has run out is started again here, while the flag keeps a stopped one from
    // coming back.
    if (_isPlaying && !particles->IsPlaying()) particles->Play();
}

void AnimationRotateLoop::Describe(Fields<AnimationRotateLoop>& fields) {
    fields.Base<Animation>();
    fields("loopDuration", &AnimationRotateLoop::loopDuration);
    fields("degrees", &AnimationRotateLoop::degrees);
}

void AnimationRotateLoop::Enable() {
    Disable();
    _animation =
        TweenRotationBy(Transform(), degrees, loopDuration).SetEase(Ease::Linear).SetLoops(Tween::Forever);
}

void AnimationScaleInOutLoop::Describe(Fields<AnimationScaleInOutLoop>& fields) {
    fields.Base<Animation>();
    fields("targetRect", &AnimationScaleInOutLoop::targetRect);
    fields("scaleDelta", &AnimationScaleInOutLoop::scaleDelta);
}

void AnimationScaleInOutLoop::Enable() {
    constexpr float StepSeconds = 1;
    // Must precede the reading of the scale: it puts the old target back to its base, so a restart
    // in mid-swell does not take the swollen size for the new base.
    Disable();
    _scaled = targetRect ? targetRect : &Transform();
    _scaleBase = _scaled->LocalScale();
    _sequence = Sequence(this)
                    .Append(TweenScale(*_scaled, _scaleBase + scaleDelta, StepSeconds))
                    .Append(TweenScale(*_scaled, _scaleBase, StepSeconds))
                    .SetLoops(Tween::Forever);
}

void AnimationScaleInOutLoop::Disable() {
    // Killed before the scale is restored, so that the tween cannot write over it. The exchange
    // empties `_scaled`, so a second call restores nothing.
    _sequence.Kill();
    if (const Handle<RectTransform> scaled = std::exchange(_scaled, nullptr))
        scaled->SetLocalScale(_scaleBase);
}

}  // namespace jigsaw::inline ui
