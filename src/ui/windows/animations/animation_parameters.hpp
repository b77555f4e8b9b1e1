// A parameter set animates one aspect of one target between three states: where it rests before its first
// show, shown, and hidden.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/reflect/describe.hpp"
#include "engine/tween/ease.hpp"

namespace jigsaw::inline ui {

class AnimationParameters;

enum class AnimationState { Current, Reset, Show, Hide };

struct AnimationTiming {
    static void Describe(Fields<AnimationTiming>& fields);

    float durationShow = 0.3f;
    float durationHide = 0.3f;
    float delayShow = 0;
    float delayHide = 0;
    Ease easeShow = Ease::Linear;
    Ease easeHide = Ease::Linear;
};

/// An asset with the timing that many sets share.
class AnimationParametersConfig : public AnimationTiming {
public:
    virtual ~AnimationParametersConfig() = default;
    virtual void Apply(AnimationParameters& parameters) const;
};

class AnimationParameters : public AnimationTiming {
public:
    /// Puts the target that far along its way, from 0 to 1. It must not outlive its set.
    using Blend = std::function<void(float)>;

    static void Describe(Fields<AnimationParameters>& fields);
    virtual ~AnimationParameters() = default;

    /// Holds over what the set says itself.
    std::shared_ptr<const AnimationParametersConfig> config;

    virtual Ease GetEase(AnimationState state) const;
    virtual float GetDuration(AnimationState state) const;
    float GetDelay(AnimationState state) const;

    virtual void ApplyState(AnimationState state) = 0;
    /// The way from `from`, as that is now, to `to`.
    virtual Blend BlendBetween(AnimationState from, AnimationState to) = 0;

    /// Takes what `config` holds, as after the load and at each reset.
    void ApplyConfig();
};

using AnimationParametersList = std::vector<std::shared_ptr<AnimationParameters>>;

/// Changes nothing. It times the transition of an object that has no sets.
class AnimationParametersEmpty final : public AnimationParameters {
public:
    void ApplyState(AnimationState) override {}
    Blend BlendBetween(AnimationState, AnimationState) override {
        return [](float) {};
    }
};

}  // namespace jigsaw::inline ui
