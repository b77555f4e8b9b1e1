/*
 * Holds the timing of a transition and picks the value that belongs to each animation state. A
 * shared config, when there is one, overwrites the set's own timing after the load. The getters
 * then read the set alone and don't look at the config again.
 */
#include "ui/windows/animations/animation_parameters.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {
namespace {

float Choose(AnimationState state, float show, float hide) {
    return state == AnimationState::Show ? show : state == AnimationState::Hide ? hide : 0;
}

}  // namespace

JIGSAW_TYPE(AnimationParametersConfig);
JIGSAW_TYPE(AnimationParametersEmpty);

void AnimationTiming::Describe(Fields<AnimationTiming>& fields) {
    fields("durationShow", &AnimationTiming::durationShow);
    fields("durationHide", &AnimationTiming::durationHide);
    fields("delayShow", &AnimationTiming::delayShow);
    fields("delayHide", &AnimationTiming::delayHide);
    fields("easeShow", &AnimationTiming::easeShow);
    fields("easeHide", &AnimationTiming::easeHide);
}

void AnimationParametersConfig::Apply(AnimationParameters& parameters) const {
    // The cast limits the assignment to the timing, so the set's `config` and all else it holds
    // stay as they were.
    static_cast<AnimationTiming&>(parameters) = *this;
}

void AnimationParameters::Describe(Fields<AnimationParameters>& fields) {
    fields.Base<AnimationTiming>();
    fields("config", &AnimationParameters::config);
    fields.AfterLoad(&AnimationParameters::ApplyConfig);
}

Ease AnimationParameters::GetEase(AnimationState state) const {
    return state == AnimationState::Show ? easeShow : easeHide;
}

float AnimationParameters::GetDuration(AnimationState state) const {
    return Choose(state, durationShow, durationHide);
}

float AnimationParameters::GetDelay(AnimationState state) const {
    return Choose(state, delayShow, delayHide);
}

std::shared_ptr<AnimationParameters::State> AnimationParameters::GetState(AnimationState state, bool clone) {
    std::shared_ptr<State> copy = clone ? CreateState() : nullptr;
    State* picked = nullptr;
    switch (state) {
        case AnimationState::Current: picked = GetCurrentState(); break;
        case AnimationState::Reset: picked = GetResetState(); break;
        case AnimationState::Show: picked = GetInState(); break;
        case AnimationState::Hide: picked = GetOutState(); break;
    }
    // Without a picked state, a clone request still gets whatever `CreateState` made, which is
    // null for the empty set.
    if (!picked) return copy;
    // This pointer owns nothing and keeps nothing alive: the state still belongs to the set, and
    // the caller must not recycle it.
    if (!clone) return {std::shared_ptr<State>(), picked};
    copy->CopyFrom(*picked);
    return copy;
}

void AnimationParameters::ApplyConfig() {
    if (config) config->Apply(*this);
}

}  // namespace jigsaw::inline ui
