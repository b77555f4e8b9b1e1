/*
 * Derives changed copies of transition parameters and describes the fields of the parameter types.
 * A Replace call leaves its source alone and returns a full copy, callback and internal data
 * included. Calls can therefore be chained, starting from `Default` or from what a caller passed
 * in.
 */
#include "ui/windows/core/transition_parameters.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {
namespace {

// Taking `parameters` by value makes the copy that is changed; the member pointer lets one body
// serve the bool, int and TimeSpan fields.
template <class Field, class Value>
TransitionParameters With(TransitionParameters parameters, Field TransitionParametersData::* field,
                          Value value) {
    parameters.data.*field = value;
    return parameters;
}

}  // namespace

const TransitionParameters TransitionParameters::Default{};

void TransitionParametersData::Describe(Fields<TransitionParametersData>& fields) {
    fields("resetAnimation", &TransitionParametersData::resetAnimation);
    fields("immediately", &TransitionParametersData::immediately);
    fields("replaceAffectChilds", &TransitionParametersData::replaceAffectChilds);
    fields("affectChilds", &TransitionParametersData::affectChilds);
    fields("replaceIgnoreTouch", &TransitionParametersData::replaceIgnoreTouch);
    fields("ignoreTouch", &TransitionParametersData::ignoreTouch);
    fields("delayFrame", &TransitionParametersData::delayFrame);
    fields("delay", &TransitionParametersData::delay);
}

void TransitionParameters::Describe(Fields<TransitionParameters>& fields) {
    // The callback and `internalData` are not described, so they have to be set in code.
    fields("data", &TransitionParameters::data);
}

TransitionParameters TransitionParameters::ReplaceResetAnimation(bool state) const {
    return With(*this, &TransitionParametersData::resetAnimation, state);
}

TransitionParameters TransitionParameters::ReplaceImmediately(bool state) const {
    return With(*this, &TransitionParametersData::immediately, state);
}

// The flag must go with the value, because `AffectsChildren` ignores `affectChilds` without it. A
// state of false gives `!true || false`, so the sub-objects stay behind; `affectChilds` false
// alone gives `!false`, and they follow.
TransitionParameters TransitionParameters::ReplaceAffectChildren(bool state) const {
    return With(With(*this, &TransitionParametersData::replaceAffectChilds, true),
                &TransitionParametersData::affectChilds, state);
}

TransitionParameters TransitionParameters::ReplaceIgnoreTouch(bool state) const {
    return With(With(*this, &TransitionParametersData::replaceIgnoreTouch, true),
                &TransitionParametersData::ignoreTouch, state);
}

TransitionParameters TransitionParameters::ReplaceDelayFrame(int value) const {
    return With(*this, &TransitionParametersData::delayFrame, value);
}

TransitionParameters TransitionParameters::ReplaceDelay(TimeSpan value) const {
    return With(*this, &TransitionParametersData::delay, value);
}

void InitialParameters::Describe(Fields<InitialParameters>& fields) {
    fields("overrideLayer", &InitialParameters::overrideLayer);
    // The layer is described as its plain number; on the way in, the int becomes a `WindowLayer`
    // again through the implicit constructor.
    fields(
        "layer", [](const InitialParameters& parameters) { return parameters.layer.value; },
        [](InitialParameters& parameters, int layer) { parameters.layer = layer; });
    fields("overrideSingleInstance", &InitialParameters::overrideSingleInstance);
    fields("singleInstance", &InitialParameters::singleInstance);
}

}  // namespace jigsaw::inline ui
