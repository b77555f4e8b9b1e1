#pragma once

#include <memory>
#include <vector>

#include "engine/task/task.hpp"
#include "ui/windows/animations/animation_parameters.hpp"
#include "ui/windows/animations/idle_animations.hpp"
#include "ui/windows/animations/tweener.hpp"
#include "ui/windows/core/transition_parameters.hpp"

namespace jigsaw::inline ui {

struct AnimationCallbacks {
    /// When every set has ended, or right after each `onCancel`; so it may come more than once.
    Callback<> onComplete;
    /// With the eased progress of each set.
    Callback<float> onUpdate;
    /// For each set that is broken off.
    Callback<> onCancel;
};

/// The animations of one window object, of which it is a member.
class WindowObjectAnimation final : public Owner {
public:
    /// They play together, for a show and for a hide.
    AnimationParametersList animationParameters;
    /// They run from the start of a show until the animations are broken off or a hide has ended.
    std::vector<std::shared_ptr<AnimationTween>> animationsIdle;

    /// These end when the sets have, or were broken off. Without sets they end in the call, unless the
    /// transition is delayed: then they take that delay and the default duration.
    Task<> Show(TransitionParameters parameters);
    Task<> Hide(TransitionParameters parameters);

    /// Plays any sets, each in place of its own run under way. They must live as long as this does. Each
    /// absent set completes at once, whatever the delay, and the sets that are there once more together.
    void Play(AnimationState state, const AnimationParametersList& sets,
              const TransitionParameters& parameters, const AnimationCallbacks& callbacks,
              TweenerCustomParameters repeat = {});

    /// At once.
    void SetState(AnimationState state) { SetState(animationParameters, state); }
    static void SetState(const AnimationParametersList& sets, AnimationState state);
    /// Each set takes its shared configuration again, then its reset state.
    void SetResetState();
    static void SetResetState(const AnimationParametersList& sets);

    /// Stops the sets where they stand, and the idle animations.
    void BreakState() { BreakState(animationParameters); }
    void BreakState(const AnimationParametersList& sets);

    void RunAnimationsIdle();
    void KillAnimationsIdle();

    /// The sum over the sets, with their delays.
    float GetAnimationDuration(AnimationState state) const;

private:
    Task<> Transition(AnimationState state, TransitionParameters parameters);

    AnimationParametersEmpty _emptyShow;
    AnimationParametersEmpty _emptyHide;
    int _showCount = 0;
};

}  // namespace jigsaw::inline ui
