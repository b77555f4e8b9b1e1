/*
 * Turns a window object's show or hide into tweens, one for each animation set, and gives the
 * caller a task that ends when they have. Transition spawns a pooled closure and hands it to the
 * play, which either applies the final states at once or adds tweens that share the closure's
 * counters. The static tween callbacks move the sets, count finished tweens and call back to mark
 * the closure completed, which the polling task then sees. The set's address is the tag of its
 * tween, so a new play, a break or a stop finds the running tween through it. Idle animations are
 * run and killed apart from this count.
 */
#include "ui/windows/core/window_object_animation.hpp"

#include "engine/core/pools.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

Task<> WindowObjectAnimation::Show(WindowObject& instance, TransitionParameters transitionParameters) {
    // Idle animations start before the show's own sets, even when the show is delayed, and nothing
    // waits for them.
    RunAnimationsIdle(instance);
    return Transition(instance, AnimationState::Show, transitionParameters);
}

Task<> WindowObjectAnimation::Hide(WindowObject& instance, TransitionParameters transitionParameters) {
    // The object may be destroyed while the hide is awaited, so the code after the wait tests this
    // handle and does not touch the reference.
    const Handle<WindowObject> object = &instance;
    co_await Transition(instance, AnimationState::Hide, transitionParameters);
    // A show that broke this hide off has started them again, for as long as the object is shown.
    if (object && !object->IsVisibleSelf()) KillAnimationsIdle(*object);
}

Task<> WindowObjectAnimation::Transition(WindowObject& instance, AnimationState animationState,
                                         TransitionParameters transitionParameters) {
    std::shared_ptr<ClosureAnimation> closure = PoolClass<ClosureAnimation>::Spawn();
    // A closure out of the pool may have served an earlier transition; a true left in it would end
    // the wait below at once.
    closure->completed = false;
    const auto done = [](const std::shared_ptr<ClosureAnimation>& completed) { completed->completed = true; };
    // The same callback serves as completion and as cancellation, so a broken-off animation ends
    // the wait just as a finished one does. Show and hide each pass their own empty set, which
    // gives the time when the object has no sets.
    Play<ClosureAnimation>(closure, animationState, instance.animationParameters.items, transitionParameters,
                           {}, done,
                           animationState == AnimationState::Show ? instance.AnimationEmptyShow()
                                                                  : instance.AnimationEmptyHide(),
                           nullptr, done);
    // Polled, so that the caller does not go on in the middle of whatever broke the animation off.
    co_await WaitUntil([&closure] { return closure->completed; });
    PoolClass<ClosureAnimation>::RecycleIfRunning(closure);
}

void WindowObjectAnimation::PlayErased(
    const Closure& closureParameters, AnimationState animationState,
    const AnimationParametersList& animationParameters, const TransitionParameters& parameters,
    TweenerCustomParameters customParameters, std::function<void(const Closure&)> onComplete,
    const std::shared_ptr<AnimationParametersEmpty>& animationParametersEmpty,
    std::function<void(const Closure&, float)> onUpdate, std::function<void(const Closure&)> onCancel,
    const Owner* owner) {
    Tweener* tweener = WindowSystem::GetTweener();
    // Without a tweener the play counts as complete, and the sets keep the state they have.
    if (!tweener) return onComplete(closureParameters);
    const bool delayed = parameters.data.delay != TimeSpan::Zero || parameters.data.delayFrame != 0;
    // Tweens are needed only if there is something to animate or to wait for. With no sets and a
    // delay of 0.5 s the play goes on to a single empty tween; with no sets and no delay it
    // completes in this call. An immediate transition skips this branch whatever its delay.
    if (!parameters.data.immediately && (!animationParameters.empty() || delayed)) {
        return PlayInternal(closureParameters, animationState, animationParameters, parameters,
                            customParameters, onComplete, onUpdate, onCancel, animationParametersEmpty,
                            owner);
    }
    for (const auto& entry : animationParameters) {
        if (!entry) continue;
        // The running tween is stopped before the final state is applied, since its next update
        // would otherwise overwrite that state.
        tweener->Stop(entry.get(), false);
        entry->ApplyState(entry->GetState(animationState, false).get());
    }
    // An earlier delayed play without sets waits on a tween tagged with the empty set, so that one
    // is ended too.
    tweener->Stop(animationParametersEmpty.get(), false);
    onComplete(closureParameters);
}

void WindowObjectAnimation::PlayInternal(
    const Closure& closureParameters, AnimationState animationState,
    const AnimationParametersList& animationParameters, const TransitionParameters& parameters,
    TweenerCustomParameters customParameters, const std::function<void(const Closure&)>& onComplete,
    const std::function<void(const Closure&, float)>& onUpdate,
    const std::function<void(const Closure&)>& onCancel,
    const std::shared_ptr<AnimationParametersEmpty>& animationParametersEmpty, const Owner* owner) {
    // The completion test compares these two counters, so both start from zero for each play that
    // uses the closure.
    closureParameters->countTweens = 0;
    closureParameters->countTweensCompleted = 0;
    // Each tween gets its own copy of the group, but the closure in it is a shared pointer, so all
    // the copies count on the same counters.
    const Group group{parameters, animationState,    onComplete,      onUpdate,
                      onCancel,   closureParameters, customParameters};
    if (animationParameters.empty()) {
        // Waits out the delay, and the empty set's duration, changing nothing.
        closureParameters->countTweens = 1;
        return AddTween(parameters, customParameters, group, animationParametersEmpty, owner);
    }
    for (const auto& entry : animationParameters) {
        if (!entry) {
            onComplete(closureParameters);
            continue;
        }
        ++closureParameters->countTweens;
        AddTween(parameters, customParameters, group, entry, owner);
    }
}

void WindowObjectAnimation::AddTween(const TransitionParameters& parameters,
                                     TweenerCustomParameters customParameters,
                                     const Group& animationGroupInfo,
                                     const std::shared_ptr<AnimationParameters>& anim, const Owner* owner) {
    Tweener* tweener = WindowSystem::GetTweener();
    if (!tweener) return;
    Info info = FormAnimationInfo(animationGroupInfo, anim);
    // A show or hide of the same set under way ends first.
    tweener->Stop(anim.get(), false);
    const float duration = anim->GetDuration(animationGroupInfo.animationState);
    // The value runs from 0 to 1 and is the fraction that OnTweenUpdate passes to LerpState,
    // between the start and the target state.
    TweenAnimation& tween = tweener->Add(std::move(info), duration, 0, 1);
    BuildTween(tween, animationGroupInfo, *anim, parameters);
    ApplyTweenCustomParams(customParameters, tween);
    if (owner) tween.OwnedBy(owner);
}

WindowObjectAnimation::Info WindowObjectAnimation::FormAnimationInfo(
    const Group& animationGroupInfo, const std::shared_ptr<AnimationParameters>& anim) {
    const bool reset = animationGroupInfo.transitionParameters.data.resetAnimation;
    // The start state is asked for as a copy, because the set changes while the tween runs and the
    // copy goes back to its pool at the end. The target is the set's own state and is not
    // recycled. Starting from the current state lets a hide that interrupts a show go on from
    // where the set stands; resetAnimation starts from the reset state instead.
    return {anim, anim->GetState(reset ? AnimationState::Reset : AnimationState::Current, true),
            anim->GetState(animationGroupInfo.animationState, false),
            [group = animationGroupInfo] { group.onComplete(group.closureParameters); }, animationGroupInfo};
}

void WindowObjectAnimation::BuildTween(TweenAnimation& tween, const Group& animationGroupInfo,
                                       AnimationParameters& anim, const TransitionParameters& parameters) {
    const AnimationState state = animationGroupInfo.animationState;
    // The set's own delay and the transition's add up: 0.2 s and 0.5 s start the tween after 0.7
    // s. An immediate transition leaves out the second part.
    const float delay =
        anim.GetDelay(state) +
        (parameters.data.immediately ? 0.f : static_cast<float>(parameters.data.delay.TotalSeconds()));
    // The tag must be the address of the set, since that is what the calls to Stop pass.
    tween.DelayFrame(parameters.data.delayFrame)
        .Delay(delay)
        .Tag(&anim)
        .Ease(anim.GetEase(state))
        .OnUpdate(&OnTweenUpdate)
        .OnComplete(&OnTweenComplete)
        .OnCancel(&OnTweenCancel);
}

void WindowObjectAnimation::ApplyTweenCustomParams(TweenerCustomParameters customParameters,
                                                   TweenAnimation& tween) {
    // 0 keeps the single pass.
    if (customParameters.loops != 0) tween.Loop(customParameters.loops);
    if (customParameters.reflect) tween.Reflect();
}

void WindowObjectAnimation::OnTweenUpdate(Info& info, float value) {
    const Group& group = info.closureParameters;
    if (group.onUpdate) group.onUpdate(group.closureParameters, value);
    AnimationParameters& set = *info.animationParameters;
    // An empty set only measures time: the update callback has been told the value, and there is
    // no state to apply.
    if (dynamic_cast<AnimationParametersEmpty*>(&set)) return;
    set.ApplyState(set.LerpState(info.fromState.get(), info.toState.get(), value));
}

// Only the last tween to finish completes the play. With three sets the first two raise the count
// to 1 and 2 and return; the third makes it 3 and runs the completion. Each tween gives back its
// start state before that test, so the early ones release theirs too.
void WindowObjectAnimation::OnTweenComplete(Info& info) {
    IClosureAnimation& closure = *info.closureParameters.closureParameters;
    ++closure.countTweensCompleted;
    if (info.fromState) std::exchange(info.fromState, nullptr)->Recycle();
    if (closure.countTweensCompleted < closure.countTweens) return;
    info.onComplete();
    info.closureParameters.Dispose();
}

// A broken-off tween completes the play at once, whatever the count, because it will not be
// counted as finished. The cancel callback runs first and the group is disposed of last, as
// disposal clears the callbacks and the closure.
void WindowObjectAnimation::OnTweenCancel(Info& info) {
    Group& group = info.closureParameters;
    if (group.onCancel) group.onCancel(group.closureParameters);
    if (info.fromState) std::exchange(info.fromState, nullptr)->Recycle();
    info.onComplete();
    group.Dispose();
}

// Running tweens are left alone, so a set that is still being animated moves on from this state at
// its next update.
void WindowObjectAnimation::SetState(WindowObject& instance, AnimationState animationState) {
    for (const auto& set : instance.animationParameters.items) {
        if (set) set->ApplyState(set->GetState(animationState, false).get());
    }
}

void WindowObjectAnimation::SetResetState(WindowObject& instance) {
    KillAnimationsIdle(instance);
    SetResetState(instance.animationParameters.items);
}

void WindowObjectAnimation::SetResetState(const AnimationParametersList& animationParameters) {
    for (const auto& set : animationParameters) {
        if (!set) continue;
        // The configuration is applied first, so the reset state is read and applied on top of it.
        set->ApplyConfig();
        set->ApplyState(set->GetResetState());
    }
}

void WindowObjectAnimation::BreakState(WindowObject& instance) {
    BreakState(instance.animationParameters.items, instance);
}

void WindowObjectAnimation::BreakState(const AnimationParametersList& animationParameters,
                                       WindowObject& instance) {
    KillAnimationsIdle(instance);
    StopSets(animationParameters, instance);
}

void WindowObjectAnimation::StopSets(const AnimationParametersList& animationParameters,
                                     WindowObject& instance) {
    Tweener* tweener = WindowSystem::GetTweener();
    if (!tweener) return;
    for (const auto& set : animationParameters) {
        if (set) tweener->Stop(set.get(), false);
    }
    // Either a delayed show or a delayed hide may be waiting on its empty set, so both are
    // stopped.
    tweener->Stop(instance.AnimationEmptyShow().get(), false);
    tweener->Stop(instance.AnimationEmptyHide().get(), false);
}

void WindowObjectAnimation::RunAnimationsIdle(WindowObject& instance) {
    for (const auto& idle : instance.animationsIdle) {
        if (idle) idle->Run();
    }
}

// The list keeps its entries, so the next show can run the same idle animations again.
void WindowObjectAnimation::KillAnimationsIdle(WindowObject& instance) {
    for (const auto& idle : instance.animationsIdle) {
        if (idle) idle->Kill();
    }
}

float WindowObjectAnimation::GetAnimationDuration(const WindowObject& instance,
                                                  AnimationState animationState) {
    float duration = 0;
    for (const auto& set : instance.animationParameters.items) {
        // Sets of 0.3 s without delay and 0.2 s with a delay of 0.1 s give 0.6 s. An empty list
        // gives 0, and the transition's own delay is not included.
        if (set) duration += set->GetDuration(animationState) + set->GetDelay(animationState);
    }
    return duration;
}

}  // namespace jigsaw::inline ui
