#pragma once

#include <optional>
#include <vector>

#include "ui/windows/core/window_component.hpp"
#include "ui/windows/core/window_object_animation.hpp"

namespace jigsaw::inline ui {

enum class AnimationTarget { Show = 2, Hide = 3 };

/// Gives a component further animations, which are played by their number. Whatever takes a `stateId` does
/// nothing for an unknown one, and answers false or 0.
class AnimationsComponentModule final : public WindowComponentModule {
public:
    struct State {
        static void Describe(Fields<State>& fields);

        int stateId = 0;
        AnimationParametersContainer parameters;
        TweenerCustomParameters tweenerParameters;
    };

    struct States {
        std::vector<State> items;
    };

    static void Describe(Fields<AnimationsComponentModule>& fields);

    States states;

    const State* TryGetState(int stateId) const;

    /// Breaks an earlier play of the state off. `onComplete` comes when every set has ended, or right after
    /// each `onCancel`, so it may come more than once; `onUpdate` has the eased progress of each set;
    /// `onCancel` comes for each set that is broken off. Any of them may be left empty.
    bool Play(int stateId, AnimationTarget animationTarget,
              const TransitionParameters& transitionParameters = {}, Callback<> onComplete = {},
              Callback<float> onUpdate = {}, Callback<> onCancel = {}) {
        return Play(stateId, animationTarget, std::nullopt, transitionParameters, std::move(onComplete),
                    std::move(onUpdate), std::move(onCancel));
    }
    /// The state numbered 0.
    bool Play(AnimationTarget animationTarget, const TransitionParameters& transitionParameters = {},
              Callback<> onComplete = {}, Callback<float> onUpdate = {}, Callback<> onCancel = {}) {
        return Play(0, animationTarget, transitionParameters, std::move(onComplete), std::move(onUpdate),
                    std::move(onCancel));
    }
    /// With these repeats in place of the state's own.
    bool Play(int stateId, AnimationTarget animationTarget,
              const TweenerCustomParameters& tweenerCustomParameters,
              const TransitionParameters& transitionParameters, Callback<> onComplete = {},
              Callback<float> onUpdate = {}, Callback<> onCancel = {}) {
        return Play(stateId, animationTarget, std::optional(tweenerCustomParameters), transitionParameters,
                    std::move(onComplete), std::move(onUpdate), std::move(onCancel));
    }

    /// Of its longest set, with that set's delay.
    float GetDurationInSec(int stateId, AnimationTarget target) const;
    bool Break(int stateId);
    bool SetResetState(int stateId);

private:
    bool Play(int stateId, AnimationTarget animationTarget, std::optional<TweenerCustomParameters> replacing,
              const TransitionParameters& transitionParameters, Callback<> onComplete,
              Callback<float> onUpdate, Callback<> onCancel);
};

}  // namespace jigsaw::inline ui
