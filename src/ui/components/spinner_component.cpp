#include "ui/components/spinner_component.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentSpinner);

void ComponentSpinner::Describe(Fields<ComponentSpinner>& fields) {
    fields.Base<WindowComponent>();
    fields("stateAnimation", &ComponentSpinner::_stateAnimation);
    fields("targetAnimation", &ComponentSpinner::_targetAnimation);
}

void ComponentSpinner::OnShowBegin() {
    if (auto* animations = GetModule<AnimationsComponentModule>()) {
        animations->SetResetState(_stateAnimation);
        animations->Play(_stateAnimation, _targetAnimation);
    }
}

void ComponentSpinner::OnHideEnd() {
    if (auto* animations = GetModule<AnimationsComponentModule>()) {
        animations->Break(_stateAnimation);
        animations->SetResetState(_stateAnimation);
    }
}

}  // namespace jigsaw::inline ui
