// The sets that fade, colour and move.
#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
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

/// A set whose states are values with a `Default` and a `Lerp`.
template <class State>
class AnimationParametersOf : public AnimationParameters, public AnimationStates<State> {
public:
    static void Describe(Fields<AnimationParametersOf>& fields) {
        fields.template Base<AnimationParameters>();
        fields.template Base<AnimationStates<State>>();
    }

    State GetState(AnimationState state) const {
        switch (state) {
            case AnimationState::Reset: return this->resetState;
            case AnimationState::Show: return this->shownState;
            case AnimationState::Hide: return this->hiddenState;
            case AnimationState::Current: break;
        }
        return GetCurrentState();
    }

    void ApplyState(AnimationState state) final { Apply(GetState(state)); }

    Blend BlendBetween(AnimationState from, AnimationState to) final {
        return [this, start = GetState(from), to](float value) {
            Apply(State::Lerp(start, GetState(to), value));
        };
    }

protected:
    /// The last one applied, unless the set reads its target.
    virtual State GetCurrentState() const { return _currentState; }
    virtual void ApplyToTarget(const State& state) = 0;

private:
    void Apply(const State& state) {
        _currentState = state;
        ApplyToTarget(state);
    }

    State _currentState;
};

struct AlphaState {
    static void Describe(Fields<AlphaState>& fields);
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

struct ColorState {
    static void Describe(Fields<ColorState>& fields);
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

struct RectState {
    static void Describe(Fields<RectState>& fields);
    /// It comes from below and leaves upwards.
    static RectState Default(AnimationState state);
    static RectState Lerp(const RectState& from, const RectState& to, float value);

    Vector2 anchorPosition;
    /// Degrees about x, y and z, in world space (`Rotation3D::FromEuler`); z turns in the screen's plane.
    Vector3 rotation;
    /// A rectangle is flat, so only x and y change how it looks; z is kept with the rest of the state.
    Vector3 scale = Vector3::One;
};

class RectAnimationParameters : public AnimationParametersOf<RectState> {
public:
    /// Flags: the aspects that are animated.
    enum class AnimationParameter { Position = 1, Rotation = 2, Scale = 4, All = 7 };

    static void Describe(Fields<RectAnimationParameters>& fields);

    Handle<RectTransform> targetRect;
    AnimationParameter parameters = AnimationParameter::All;

    /// Each angle above 180 degrees less 360, so that a small turn back reads as one below zero.
    static Vector3 AdjustEulerAngles(Vector3 euler);

protected:
    /// Read from the rectangle's own turn, as one set of angles in 0..360 then adjusted.
    RectState GetCurrentState() const override;

private:
    void ApplyToTarget(const RectState& state) override;
};

class AnimationParametersRectConfig final : public AnimationParametersConfig,
                                            public AnimationStates<RectState> {
public:
    static void Describe(Fields<AnimationParametersRectConfig>& fields);

    /// Off, only the timing is shared.
    bool useConfigRect = false;
    RectAnimationParameters::AnimationParameter parameters = RectAnimationParameters::AnimationParameter::All;

    void Apply(AnimationParameters& set) const override;
};

/// Keeps its speed: a move that starts part of the way takes that much less time, and runs linearly.
class AnimationParametersRectByMotion final : public RectAnimationParameters {
public:
    Ease GetEase(AnimationState state) const override;
    float GetDuration(AnimationState state) const override;
};

}  // namespace jigsaw::inline ui
