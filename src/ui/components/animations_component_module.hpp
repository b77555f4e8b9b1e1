#pragma once

#include <optional>
#include <vector>

#include "ui/windows/core/window_component.hpp"
#include "ui/windows/core/window_object_animation.hpp"

namespace jigsaw::inline ui {

enum class AnimationTarget { Show = 2, Hide = 3 };

struct AnimationCallbacks {
    /// When every set has ended, or right after each `onCancel`; so it may come more than once.
    Callback<> onComplete;
    /// With the eased progress of each set.
    Callback<float> onUpdate;
    /// For each set that is broken off.
    Callback<> onCancel;
};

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

    /// Breaks an earlier play of the state off. `repeat` replaces the state's own.
    bool Play(int stateId, AnimationTarget target, const TransitionParameters& parameters = {},
              const AnimationCallbacks& callbacks = {}, std::optional<TweenerCustomParameters> repeat = {});
    bool Play(AnimationTarget target, const TransitionParameters& parameters = {},
              const AnimationCallbacks& callbacks = {}) {
        return Play(0, target, parameters, callbacks);
    }

    /// Of its longest set, with that set's delay.
    float GetDurationInSec(int stateId, AnimationTarget target) const;
    bool Break(int stateId);
    bool SetResetState(int stateId);
};

}  // namespace jigsaw::inline ui
