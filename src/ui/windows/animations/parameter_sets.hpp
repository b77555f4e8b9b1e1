// The sets that fade, colour and move.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/windows/animations/animation_parameters.hpp"

namespace jigsaw::inline engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline ui {

template <class State>
struct AnimationStates {
    static void Describe(Fields<AnimationStates>& fields) {
        fields("resetState", &AnimationStates::resetState);
        fields("shownState", &AnimationStates::shownState);
        fields("hiddenState", &AnimationStates::hiddenState);
    }

    State resetState = State::Default(AnimationState::Reset);
    State shownState = State::Default(AnimationState::Show);
    State hiddenState = State::Default(AnimationState::Hide);
};

/// A kind of state that is copied whole, and is taken from and given back to a pool of its own.
template <class S>
class PooledState : public AnimationParameters::State {
public:
    void CopyFrom(const State& other) override { static_cast<S&>(*this) = dynamic_cast<const S&>(other); }

    /// Every number 0, as the pool hands it out again.
    void Recycle() override {
        static_cast<S&>(*this) = S::Cleared();
        auto self = std::static_pointer_cast<S>(shared_from_this());
        PoolClass<S>::RecycleIfRunning(self);
    }
};

/// A set whose states are values with a `Default` and a `Lerp`.
template <class S>
class AnimationParametersOf : public AnimationParameters, public AnimationStates<S> {
public:
    static void Describe(Fields<AnimationParametersOf>& fields) {
        fields.template Base<AnimationParameters>();
        fields.template Base<AnimationStates<S>>();
    }

    State* LerpState(const State* from, const State* to, float value) override {
        const S start = from ? Cast(*from) : *currentState;
        Blend(start, Cast(*to), value, *currentState);
        return currentState.get();
    }

    void ApplyState(const State* state) override {
        if (!state) return;
        const S& typed = Cast(*state);
        ApplyToTarget(typed);
        currentState->CopyFrom(typed);
    }

    std::shared_ptr<State> CreateState() override { return PoolClass<S>::Spawn(); }
    State* GetCurrentState() override { return currentState.get(); }
    State* GetResetState() override { return &this->resetState; }
    State* GetInState() override { return &this->shownState; }
    State* GetOutState() override { return &this->hiddenState; }

protected:
    /// Throws std::bad_cast for a state of another kind.
    static const S& Cast(const State& state) { return dynamic_cast<const S&>(state); }

    /// Writes what lies that far along the way into `current`.
    virtual void Blend(const S& from, const S& to, float value, S& current) {
        current = S::Lerp(from, to, value);
    }
    virtual void ApplyToTarget(const S& state) = 0;

    /// The last state applied or blended, which a set that reads its target replaces as it reads.
    std::shared_ptr<S> currentState = std::make_shared<S>();
};

struct AlphaState final : PooledState<AlphaState> {
    static void Describe(Fields<AlphaState>& fields);
    AlphaState() = default;
    AlphaState(float value) : alpha(value) {}
    static AlphaState Cleared() { return {}; }
    static AlphaState Default(AnimationState state) { return {state == AnimationState::Show ? 1.f : 0.f}; }
    static AlphaState Lerp(AlphaState from, AlphaState to, float value);

    float alpha = 0;
};

class AlphaAnimationParameters final : public AnimationParametersOf<AlphaState> {
public:
    static void Describe(Fields<AlphaAnimationParameters>& fields);

    Handle<CanvasGroup> canvasGroup;

private:
    void ApplyToTarget(const AlphaState& state) override;
};

class AnimationParametersAlphaConfig final : public AnimationParametersConfig,
                                             public AnimationStates<AlphaState> {
public:
    static void Describe(Fields<AnimationParametersAlphaConfig>& fields);

    void Apply(AnimationParameters& parameters) const override;
};

struct ColorState final : PooledState<ColorState> {
    static void Describe(Fields<ColorState>& fields);
    ColorState() = default;
    ColorState(Color value) : color(value) {}
    static ColorState Cleared() { return {}; }
    static ColorState Default(AnimationState) { return {Color::White}; }
    static ColorState Lerp(ColorState from, ColorState to, float value);

    Color color = Color::Clear;
};

class ColorAnimationParameters final : public AnimationParametersOf<ColorState> {
public:
    static void Describe(Fields<ColorAnimationParameters>& fields);

    std::vector<Handle<Graphic>> graphics;

private:
    void ApplyToTarget(const ColorState& state) override;
};

struct RectState final : PooledState<RectState> {
    static void Describe(Fields<RectState>& fields);
    RectState() = default;
    RectState(Vector2 anchorPosition, Vector3 rotation, Vector3 scale)
        : anchorPosition(anchorPosition), rotation(rotation), scale(scale) {}
    /// Unlike a new state, of scale 0.
    static RectState Cleared() { return {{}, {}, {}}; }
    /// It comes from below and leaves upwards.
    static RectState Default(AnimationState state);
    static RectState Lerp(const RectState& from, const RectState& to, float value);

    Vector2 anchorPosition;
    /// Degrees about x, y and z, in world space (`Rotation3D::FromEuler`); z turns in the screen's plane.
    Vector3 rotation;
    /// A rectangle is flat, so only x and y change how it looks; z is kept with the rest of the state.
    Vector3 scale = Vector3::One;
};

/// What the sets that move, turn and scale a rectangle share; each names its rectangle in its own way.
class RectAnimationParametersBase : public AnimationParametersOf<RectState> {
public:
    /// Flags: the aspects that are animated.
    enum class AnimationParameter { Position = 1, Rotation = 2, Scale = 4, All = 7 };

    static void Describe(Fields<RectAnimationParametersBase>& fields);

    AnimationParameter parameters = AnimationParameter::All;

    /// Each angle above 180 degrees less 360, so that a small turn back reads as one below zero.
    static Vector3 AdjustEulerAngles(Vector3 euler);

    /// Read afresh from the rectangle, whatever it animates: its own turn is taken as angles in 0..360,
    /// then adjusted.
    State* GetCurrentState() override;

protected:
    /// Null when none is set.
    virtual RectTransform* Rect() const = 0;
    bool Animates(AnimationParameter aspect) const {
        return (static_cast<int>(parameters) & static_cast<int>(aspect)) != 0;
    }

private:
    /// Only what it animates; the rest of the current state stays.
    void Blend(const RectState& from, const RectState& to, float value, RectState& current) override;
    void ApplyToTarget(const RectState& state) override;
};

class RectAnimationParameters final : public RectAnimationParametersBase {
public:
    static void Describe(Fields<RectAnimationParameters>& fields);

    Handle<RectTransform> targetRect;

protected:
    RectTransform* Rect() const override { return targetRect.Get(); }
};

class AnimationParametersRectConfig final : public AnimationParametersConfig,
                                            public AnimationStates<RectState> {
public:
    static void Describe(Fields<AnimationParametersRectConfig>& fields);

    /// Off, only the timing is shared.
    bool useConfigRect = false;
    RectAnimationParametersBase::AnimationParameter parameters =
        RectAnimationParametersBase::AnimationParameter::All;

    void Apply(AnimationParameters& set) const override;
};

/// Keeps its speed: a move that starts part of the way takes that much less time, and runs linearly.
class AnimationParametersRectByMotion final : public RectAnimationParametersBase {
public:
    static void Describe(Fields<AnimationParametersRectByMotion>& fields);

    Handle<RectTransform> rectLayout;

    Ease GetEase(AnimationState state) const override;
    /// From where the rectangle stands as it is asked, by the anchored positions alone.
    float GetDuration(AnimationState state) const override;

    /// `duration` for the whole way from the start to the target, less for less of it.
    static float GetAnimationTime(Vector2 objectPosition, Vector2 targetPosition, Vector2 startPosition,
                                  float duration);

protected:
    RectTransform* Rect() const override { return rectLayout.Get(); }
};

}  // namespace jigsaw::inline ui
