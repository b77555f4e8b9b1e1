/*
 * Plays the extra animations of a component, kept as numbered states that are looked up by their
 * number. A play first breaks off the state's earlier one, then puts the caller's callbacks into
 * one shared closure and hands the state's parameter sets to `WindowObjectAnimation`. Reports come
 * back through the closure's static functions. Duration, break and reset go through the same
 * lookup and work on the same sets.
 */
#include "ui/components/animations_component_module.hpp"

#include <algorithm>
#include <memory>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {
namespace {

AnimationState StateOf(AnimationTarget target) {
    // Every target but `Show` is taken as `Hide`.
    return target == AnimationTarget::Show ? AnimationState::Show : AnimationState::Hide;
}

/// Hands each report of a play on to the caller's callbacks, those that it gave.
struct Closure final : IClosureAnimation {
    Callback<> onCancel;
    Callback<> onComplete;
    Callback<float> onUpdate;

    static void OnComplete(const std::shared_ptr<Closure>& closure) {
        if (closure->onComplete) closure->onComplete();
    }
    static void OnUpdate(const std::shared_ptr<Closure>& closure, float value) {
        if (closure->onUpdate) closure->onUpdate(value);
    }
    static void OnCancel(const std::shared_ptr<Closure>& closure) {
        if (closure->onCancel) closure->onCancel();
    }
};

}  // namespace

JIGSAW_TYPE(AnimationsComponentModule);

void AnimationsComponentModule::State::Describe(Fields<State>& fields) {
    fields("stateId", &State::stateId);
    // The containers are written as their lists.
    fields(
        "parameters", [](State& state) { return state.parameters.items; },
        [](State& state, auto sets) { state.parameters.items = std::move(sets); });
    fields("tweenerParameters", &State::tweenerParameters);
}

void AnimationsComponentModule::Describe(Fields<AnimationsComponentModule>& fields) {
    fields(
        "states", [](AnimationsComponentModule& module) { return module.states.items; },
        [](AnimationsComponentModule& module, auto items) { module.states.items = std::move(items); });
}

const AnimationsComponentModule::State* AnimationsComponentModule::TryGetState(int stateId) const {
    // With duplicate numbers the first state wins. The result points into `states.items`, so it
    // must not be kept while states are added or removed.
    const auto found = std::ranges::find(states.items, stateId, &State::stateId);
    return found == states.items.end() ? nullptr : &*found;
}

bool AnimationsComponentModule::Play(int stateId, AnimationTarget target,
                                     std::optional<TweenerCustomParameters> replacing,
                                     const TransitionParameters& parameters, Callback<> onComplete,
                                     Callback<float> onUpdate, Callback<> onCancel) {
    // The break also tells whether the state exists, so the lookup on the next line cannot give
    // null.
    if (!Break(stateId)) return false;
    const State& state = *TryGetState(stateId);
    // Shared, because reports may come after this call has returned; the callbacks live as long as
    // something holds the closure.
    auto closure = std::make_shared<Closure>();
    closure->onCancel = std::move(onCancel);
    closure->onComplete = std::move(onComplete);
    closure->onUpdate = std::move(onUpdate);
    WindowComponent& component = *windowComponent;
    const auto& empty =
        target == AnimationTarget::Show ? component.AnimationEmptyShow() : component.AnimationEmptyHide();
    WindowObjectAnimation::Play<Closure>(closure, StateOf(target), state.parameters.items, parameters,
                                         replacing.value_or(state.tweenerParameters), &Closure::OnComplete,
                                         empty, &Closure::OnUpdate, &Closure::OnCancel, &component);
    return true;
}

float AnimationsComponentModule::GetDurationInSec(int stateId, AnimationTarget target) const {
    const State* state = TryGetState(stateId);
    if (!state) return 0;
    float longest = 0;
    // Sets are taken to run side by side, so the latest end counts and not the sum. Delay 0.5 with
    // duration 1, beside delay 0 with duration 1.2, gives 1.5. The tweener parameters are not
    // counted, and empty sets are skipped.
    for (const auto& set : state->parameters.items) {
        if (set)
            longest = std::max(longest, set->GetDelay(StateOf(target)) + set->GetDuration(StateOf(target)));
    }
    return longest;
}

// The answer says that the state exists, not that something was playing.
bool AnimationsComponentModule::Break(int stateId) {
    const State* state = TryGetState(stateId);
    if (state) WindowObjectAnimation::BreakState(state->parameters.items, *windowComponent);
    return state != nullptr;
}

bool AnimationsComponentModule::SetResetState(int stateId) {
    const State* state = TryGetState(stateId);
    if (state) WindowObjectAnimation::SetResetState(state->parameters.items);
    return state != nullptr;
}

}  // namespace jigsaw::inline ui
