// A parameter set animates one aspect of one target between three states: where it rests before its first
// show, shown, and hidden.
#pragma once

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

/// The sets are configuration, and so shared by the copies of a template. A state that one hands out as a
/// copy belongs to the caller, who gives it back with `Recycle`; any other is lent, for as long as the set
/// lives, and is the set's own.
class AnimationParameters : public AnimationTiming {
public:
    /// A value that a set puts its target in. The kinds are pooled, each kind on its own.
    class State : public std::enable_shared_from_this<State> {
    public:
        virtual ~State() = default;

        /// Throws std::bad_cast for a state of another kind.
        virtual void CopyFrom(const State& other) = 0;
        /// Clears it and gives it back to its kind's pool: only for a state handed out as a copy.
        virtual void Recycle() = 0;
    };

    static void Describe(Fields<AnimationParameters>& fields);
    virtual ~AnimationParameters() = default;

    /// Holds over what the set says itself.
    std::shared_ptr<const AnimationParametersConfig> config;

    virtual void OnValidate() {}
    /// `easeShow` for a show, `easeHide` for anything else.
    virtual Ease GetEase(AnimationState state) const;
    /// 0 but for a show or a hide.
    virtual float GetDuration(AnimationState state) const;
    /// The current state, that far along the way from `from` (the current state when null) to `to`: the
    /// way is clamped to its ends. Null for a set with no states.
    virtual State* LerpState(const State* from, const State* to, float value) = 0;
    /// Puts the target in that state, which becomes the current one. Nothing for null.
    virtual void ApplyState(const State* state) = 0;
    /// The state of the set for `state`, or, with `clone`, a copy of it. Null for a set with no states.
    virtual std::shared_ptr<State> GetState(AnimationState state, bool clone);
    /// A fresh state of the set's kind, from its pool.
    virtual std::shared_ptr<State> CreateState() = 0;
    /// As the target stands, or as it was last put.
    virtual State* GetCurrentState() = 0;
    virtual State* GetResetState() = 0;
    virtual State* GetInState() = 0;
    virtual State* GetOutState() = 0;

    float GetDelay(AnimationState state) const;

    /// Takes what `config` holds, as after the load and at each reset.
    void ApplyConfig();
};

using AnimationParametersList = std::vector<std::shared_ptr<AnimationParameters>>;

/// Changes nothing. It times the transition of an object that has no sets, and tags the tween that waits
/// for it.
class AnimationParametersEmpty final : public AnimationParameters {
public:
    State* LerpState(const State*, const State*, float) override { return nullptr; }
    void ApplyState(const State*) override {}
    std::shared_ptr<State> GetState(AnimationState, bool) override { return nullptr; }
    std::shared_ptr<State> CreateState() override { return nullptr; }
    State* GetCurrentState() override { return nullptr; }
    State* GetResetState() override { return nullptr; }
    State* GetInState() override { return nullptr; }
    State* GetOutState() override { return nullptr; }
};

}  // namespace jigsaw::inline ui
