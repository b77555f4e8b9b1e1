#include "ui/windows/core/window_object_animation.hpp"

#include "engine/task/wait.hpp"

namespace jigsaw::inline ui {
namespace {

bool IsDelayed(const TransitionParameters& parameters) {
    return parameters.delay != TimeSpan::Zero || parameters.delayFrame != 0;
}

/// What the tweens of one play share.
struct Group {
    AnimationCallbacks callbacks;
    std::size_t running = 0;

    void Complete() {
        if (--running == 0) callbacks.onComplete();
    }

    void Cancel() const {
        callbacks.onCancel();
        callbacks.onComplete();
    }
};

}  // namespace

Task<> WindowObjectAnimation::Show(TransitionParameters parameters) {
    ++_showCount;
    RunAnimationsIdle();
    return Transition(AnimationState::Show, parameters);
}

Task<> WindowObjectAnimation::Hide(TransitionParameters parameters) {
    const int shows = _showCount;
    co_await Transition(AnimationState::Hide, parameters);
    // A show that overtook this hide has just started them again.
    if (shows == _showCount) KillAnimationsIdle();
}

Task<> WindowObjectAnimation::Transition(AnimationState state, TransitionParameters parameters) {
    const auto completed = std::make_shared<bool>(false);
    Play(state, animationParameters, parameters, {.onComplete = [completed] { *completed = true; }});
    // Polled, so that the caller does not go on in the middle of whatever broke the animation off.
    co_await WaitUntil([&completed] { return *completed; });
}

void WindowObjectAnimation::Play(AnimationState state, const AnimationParametersList& sets,
                                 const TransitionParameters& parameters, const AnimationCallbacks& callbacks,
                                 TweenerCustomParameters repeat) {
    Tweener& tweener = Tweener::Current();
    AnimationParameters* empty = state == AnimationState::Show ? &_emptyShow : &_emptyHide;
    std::vector<AnimationParameters*> playing;
    for (const auto& set : sets) {
        if (set) playing.push_back(set.get());
    }

    if (parameters.immediately || (sets.empty() && !IsDelayed(parameters))) {
        for (AnimationParameters* set : playing) {
            tweener.Stop(set);
            set->ApplyState(state);
        }
        tweener.Stop(empty);
        return callbacks.onComplete();
    }
    // An empty list waits out its delay with the empty set.
    const auto group = std::make_shared<Group>(callbacks, sets.empty() ? 1 : playing.size());
    const AnimationState from = parameters.resetAnimation ? AnimationState::Reset : AnimationState::Current;
    const auto start = [&](AnimationParameters* set) {
        tweener.Stop(set);
        Tweener::Tween<AnimationParameters*>& tween =
            tweener.Add(set, set->GetDuration(state), 0, 1)
                .DelayFrame(parameters.delayFrame)
                .Delay(set->GetDelay(state) + static_cast<float>(parameters.delay.TotalSeconds()))
                .Tag(set)
                .Ease(set->GetEase(state))
                .OwnedBy(this)
                .OnUpdate([group, blend = set->BlendBetween(from, state)](AnimationParameters*, float value) {
                    group->callbacks.onUpdate(value);
                    blend(value);
                })
                .OnComplete([group] { group->Complete(); })
                .OnCancel([group] { group->Cancel(); });
        // 0 keeps the single pass.
        if (repeat.loops != 0) tween.Loop(repeat.loops);
        if (repeat.reflect) tween.Reflect();
    };
    if (sets.empty()) return start(empty);
    // In the order of the list: an absent set has nothing to wait for, not even a delay.
    for (const auto& set : sets) {
        if (set)
            start(set.get());
        else
            callbacks.onComplete();
    }
}

void WindowObjectAnimation::SetState(const AnimationParametersList& sets, AnimationState state) {
    for (const auto& set : sets) {
        if (set) set->ApplyState(state);
    }
}

void WindowObjectAnimation::SetResetState() {
    KillAnimationsIdle();
    SetResetState(animationParameters);
}

void WindowObjectAnimation::SetResetState(const AnimationParametersList& sets) {
    for (const auto& set : sets) {
        if (!set) continue;
        set->ApplyConfig();
        set->ApplyState(AnimationState::Reset);
    }
}

void WindowObjectAnimation::BreakState(const AnimationParametersList& sets) {
    KillAnimationsIdle();
    Tweener& tweener = Tweener::Current();
    for (const auto& set : sets) {
        if (set) tweener.Stop(set.get());
    }
    tweener.Stop(&_emptyShow);
    tweener.Stop(&_emptyHide);
}

void WindowObjectAnimation::RunAnimationsIdle() {
    for (const auto& idle : animationsIdle) idle->Run();
}

void WindowObjectAnimation::KillAnimationsIdle() {
    for (const auto& idle : animationsIdle) idle->Kill();
}

float WindowObjectAnimation::GetAnimationDuration(AnimationState state) const {
    float duration = 0;
    for (const auto& set : animationParameters) {
        if (set) duration += set->GetDelay(state) + set->GetDuration(state);
    }
    return duration;
}

}  // namespace jigsaw::inline ui
