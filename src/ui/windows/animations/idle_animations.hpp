#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline engine {
class RectTransform;
}

namespace jigsaw::inline ui {

/// A decorative motion that runs while its window object is shown.
class AnimationTween {
public:
    static void Describe(Fields<AnimationTween>& fields);
    virtual ~AnimationTween() = default;

    Handle<RectTransform> targetRect;
    float duration = 0.3f;
    Ease ease = Ease::Linear;
    bool loop = false;

    /// In place of any run under way.
    void Run();
    virtual void Kill() { _animation.Kill(); }

protected:
    bool IsRunning() const { return _animation.IsPlaying(); }

private:
    virtual Tween Build(RectTransform& target) const = 0;

    Tween _animation;
};

/// Turns by `byValue` degrees, on top of any other turning. Killed, it stays where it is.
class AnimationTweenBlendableRotate final : public AnimationTween {
public:
    enum class RotateMode { Shortest, FastBeyond360 };

    static void Describe(Fields<AnimationTweenBlendableRotate>& fields);

    float byValue = 0;
    RotateMode rotateMode = RotateMode::FastBeyond360;

private:
    Tween Build(RectTransform& target) const override;
};

/// Grows by `delta` and shrinks again, a second each way whatever `duration` says.
class AnimationTweenScaleInOut final : public AnimationTween {
public:
    static void Describe(Fields<AnimationTweenScaleInOut>& fields);

    Vector2 scaleFrom = Vector2::One;
    Vector2 delta;

    /// Snaps back to `scaleFrom`.
    void Kill() override;

private:
    Tween Build(RectTransform& target) const override;
};

}  // namespace jigsaw::inline ui
