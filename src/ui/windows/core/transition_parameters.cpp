#include "ui/windows/core/transition_parameters.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {
namespace {

template <class Field, class Value>
TransitionParameters With(TransitionParameters parameters, Field TransitionParameters::* field, Value value) {
    parameters.*field = value;
    return parameters;
}

}  // namespace

void TransitionParameters::Describe(Fields<TransitionParameters>& fields) {
    fields("resetAnimation", &TransitionParameters::resetAnimation);
    fields("immediately", &TransitionParameters::immediately);
    fields("affectChildren", &TransitionParameters::affectChildren);
    fields("ignoreTouch", &TransitionParameters::ignoreTouch);
    fields("delayFrame", &TransitionParameters::delayFrame);
    fields("delay", &TransitionParameters::delay);
}

TransitionParameters TransitionParameters::ReplaceResetAnimation(bool state) const {
    return With(*this, &TransitionParameters::resetAnimation, state);
}

TransitionParameters TransitionParameters::ReplaceImmediately(bool state) const {
    return With(*this, &TransitionParameters::immediately, state);
}

TransitionParameters TransitionParameters::ReplaceAffectChildren(bool state) const {
    return With(*this, &TransitionParameters::affectChildren, state);
}

TransitionParameters TransitionParameters::ReplaceIgnoreTouch(bool state) const {
    return With(*this, &TransitionParameters::ignoreTouch, state);
}

TransitionParameters TransitionParameters::ReplaceDelayFrame(int frames) const {
    return With(*this, &TransitionParameters::delayFrame, frames);
}

TransitionParameters TransitionParameters::ReplaceDelay(TimeSpan time) const {
    return With(*this, &TransitionParameters::delay, time);
}

void InitialParameters::Describe(Fields<InitialParameters>& fields) {
    fields("layer", &InitialParameters::layer);
    fields("singleInstance", &InitialParameters::singleInstance);
}

}  // namespace jigsaw::inline ui
