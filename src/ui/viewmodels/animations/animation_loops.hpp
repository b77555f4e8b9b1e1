// Components that keep a decoration moving.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline engine {
class ParticleEmitter;
}

namespace jigsaw::inline ui {

class Animation : public Component {
public:
    static void Describe(Fields<Animation>& fields);

    /// It runs while its object is active. Otherwise only an owner starts and stops it.
    bool runOnEnable = false;
    /// For an owner that sorts its animations into an upper and a lower parent.
    bool setOnTop = false;

    /// Starts afresh if it runs already.
    virtual void Enable() = 0;
    virtual void Disable() = 0;

private:
    void OnEnable() final;
    void OnDisable() final;
};

/// Plays the effect again whenever it has ended.
class AnimationParticles final : public Animation {
public:
    static void Describe(Fields<AnimationParticles>& fields);

    Handle<ParticleEmitter> particles;

    void Enable() override;
    void Disable() override;

private:
    void OnUpdate() override;

    bool _isPlaying = false;
};

/// Turns its own object, and leaves it at the angle that it has reached.
class AnimationRotateLoop final : public Animation {
public:
    static void Describe(Fields<AnimationRotateLoop>& fields);

    float loopDuration = 1;
    /// In one loop.
    float degrees = 360;

    void Enable() override;
    void Disable() override { _animation.Kill(); }

private:
    Tween _animation;
};

/// Swells and shrinks for a second each, and leaves the scale as it found it.
class AnimationScaleInOutLoop final : public Animation {
public:
    static void Describe(Fields<AnimationScaleInOutLoop>& fields);

    /// Its own, unless given.
    Handle<RectTransform> targetRect;
    Vector2 scaleDelta;

    void Enable() override;
    void Disable() override;

private:
    Tween _sequence;
    /// An owner may change `targetRect` while it runs.
    Handle<RectTransform> _scaled;
    Vector2 _scaleBase;
};

}  // namespace jigsaw::inline ui
