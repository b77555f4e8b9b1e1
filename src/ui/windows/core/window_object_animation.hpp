#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/task/task.hpp"
#include "ui/windows/animations/animation_parameters.hpp"
#include "ui/windows/animations/idle_animations.hpp"
#include "ui/windows/animations/tweener.hpp"
#include "ui/windows/core/transition_parameters.hpp"

namespace jigsaw::inline ui {

class WindowObject;

/// The show and hide animation sets of a window object.
struct AnimationParametersContainer {
    AnimationParametersList items;
};

/// The counters of one play, which every tween that it starts shares: a closure is handed about by pointer.
class IClosureAnimation {
public:
    virtual ~IClosureAnimation() = default;

    int countTweens = 0;
    int countTweensCompleted = 0;
};

/// What a window object's show or hide waits on.
class ClosureAnimation final : public IClosureAnimation {
public:
    bool completed = false;
};

/// What each tween of one play carries of it.
template <class T>
struct AnimationGroupInfo {
    TransitionParameters transitionParameters;
    AnimationState animationState = AnimationState::Current;
    std::function<void(const T&)> onComplete;
    std::function<void(const T&, float)> onUpdate;
    std::function<void(const T&)> onCancel;
    T closureParameters;
    TweenerCustomParameters customParameters;

    /// Lets go of what the callbacks and the closure hold.
    void Dispose() {
        onComplete = nullptr;
        onUpdate = nullptr;
        onCancel = nullptr;
        closureParameters = T();
    }
};

/// What one tween drives: one set, from a copy of where it started to one of the set's own states.
template <class T>
struct AnimationInfo {
    /// Also the tween's tag.
    std::shared_ptr<AnimationParameters> animationParameters;
    /// The tween's own, given back to its pool as the tween ends.
    std::shared_ptr<AnimationParameters::State> fromState;
    /// The set's.
    std::shared_ptr<AnimationParameters::State> toState;
    /// The group's completion, with the group's closure.
    std::function<void()> onComplete;
    T closureParameters;
};

/// Plays the show and hide animations of window objects on the window system's tweener, one tween to a set,
/// and reports a play complete once all of its tweens have ended, or at once after any of them is broken off.
/// Without a window system each play completes in the call and changes nothing.
class WindowObjectAnimation {
public:
    /// These end when the object's sets have, or were broken off. Without sets they end in the call, unless
    /// the transition is delayed: then they take that delay and the empty set's duration.
    static Task<> Show(WindowObject& instance, TransitionParameters transitionParameters);
    static Task<> Hide(WindowObject& instance, TransitionParameters transitionParameters);

    /// At once.
    static void SetState(WindowObject& instance, AnimationState animationState);
    /// Stops the idle animations; then each set takes its shared configuration again, and its reset state.
    static void SetResetState(WindowObject& instance);
    static void SetResetState(const AnimationParametersList& animationParameters);

    /// Stops the idle animations, and the sets where they stand with their cancel callbacks, and whatever
    /// waits with the object's empty sets.
    static void BreakState(WindowObject& instance);
    static void BreakState(const AnimationParametersList& animationParameters, WindowObject& instance);
    /// The same but for the idle animations, which go on.
    static void StopSets(const AnimationParametersList& animationParameters, WindowObject& instance);

    static void RunAnimationsIdle(WindowObject& instance);
    static void KillAnimationsIdle(WindowObject& instance);

    /// The sum over the sets, with their delays for a show or a hide.
    static float GetAnimationDuration(const WindowObject& instance, AnimationState animationState);

    /// Plays the sets, each in place of its own play under way. `onComplete` comes once when every tween
    /// has ended, at once for each absent set, and right after each `onCancel`, so more than once; a
    /// caller takes it as done the first time. `owner` ends the tweens silently as it ends, when the
    /// callbacks reach into it.
    template <std::derived_from<IClosureAnimation> T>
    static void Play(std::shared_ptr<T> closureParameters, AnimationState animationState,
                     const AnimationParametersList& animationParameters,
                     const TransitionParameters& parameters, TweenerCustomParameters customParameters,
                     std::function<void(const std::shared_ptr<T>&)> onComplete,
                     const std::shared_ptr<AnimationParametersEmpty>& animationParametersEmpty,
                     std::function<void(const std::shared_ptr<T>&, float)> onUpdate = {},
                     std::function<void(const std::shared_ptr<T>&)> onCancel = {},
                     const Owner* owner = nullptr) {
        Closure closure = std::move(closureParameters);
        PlayErased(closure, animationState, animationParameters, parameters, customParameters,
                   Typed<T>(std::move(onComplete)), animationParametersEmpty,
                   TypedUpdate<T>(std::move(onUpdate)), Typed<T>(std::move(onCancel)), owner);
    }

private:
    using Closure = std::shared_ptr<IClosureAnimation>;
    using Group = AnimationGroupInfo<Closure>;
    using Info = AnimationInfo<Group>;
    using TweenAnimation = Tweener::Tween<Info>;

    template <class T>
    static std::function<void(const Closure&)> Typed(
        std::function<void(const std::shared_ptr<T>&)> callback) {
        if (!callback) return nullptr;
        return [callback = std::move(callback)](const Closure& closure) {
            callback(std::static_pointer_cast<T>(closure));
        };
    }

    template <class T>
    static std::function<void(const Closure&, float)> TypedUpdate(
        std::function<void(const std::shared_ptr<T>&, float)> callback) {
        if (!callback) return nullptr;
        return [callback = std::move(callback)](const Closure& closure, float value) {
            callback(std::static_pointer_cast<T>(closure), value);
        };
    }

    static void PlayErased(const Closure& closureParameters, AnimationState animationState,
                           const AnimationParametersList& animationParameters,
                           const TransitionParameters& parameters, TweenerCustomParameters customParameters,
                           std::function<void(const Closure&)> onComplete,
                           const std::shared_ptr<AnimationParametersEmpty>& animationParametersEmpty,
                           std::function<void(const Closure&, float)> onUpdate,
                           std::function<void(const Closure&)> onCancel, const Owner* owner);
    static void PlayInternal(const Closure& closureParameters, AnimationState animationState,
                             const AnimationParametersList& animationParameters,
                             const TransitionParameters& parameters, TweenerCustomParameters customParameters,
                             const std::function<void(const Closure&)>& onComplete,
                             const std::function<void(const Closure&, float)>& onUpdate,
                             const std::function<void(const Closure&)>& onCancel,
                             const std::shared_ptr<AnimationParametersEmpty>& animationParametersEmpty,
                             const Owner* owner);
    static void AddTween(const TransitionParameters& parameters, TweenerCustomParameters customParameters,
                         const Group& animationGroupInfo, const std::shared_ptr<AnimationParameters>& anim,
                         const Owner* owner);
    static Info FormAnimationInfo(const Group& animationGroupInfo,
                                  const std::shared_ptr<AnimationParameters>& anim);
    static void BuildTween(TweenAnimation& tween, const Group& animationGroupInfo, AnimationParameters& anim,
                           const TransitionParameters& parameters);
    static void ApplyTweenCustomParams(TweenerCustomParameters customParameters, TweenAnimation& tween);

    // Shared by every tween.
    static void OnTweenUpdate(Info& info, float value);
    static void OnTweenComplete(Info& info);
    static void OnTweenCancel(Info& info);

    static Task<> Transition(WindowObject& instance, AnimationState animationState,
                             TransitionParameters transitionParameters);
};

}  // namespace jigsaw::inline ui
