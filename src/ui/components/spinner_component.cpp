/*
 * Starts the chosen animation state when showing begins and breaks it off only when hiding has
 * ended, so that it is not cut short while the component is still on its way out. Without an
 * `AnimationsComponentModule` both steps do nothing.
 */
#include "ui/components/spinner_component.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentSpinner);

void ComponentSpinner::Describe(Fields<ComponentSpinner>& fields) {
    fields.Base<WindowComponent>();
    fields("stateAnimation", &ComponentSpinner::stateAnimation);
    fields("targetAnimation", &ComponentSpinner::targetAnimation);
}

void ComponentSpinner::OnShowBegin() {
    if (auto* animations = GetModule<AnimationsComponentModule>()) {
        // Reset before `Play`, so that each showing sets out from the reset state.
        animations->SetResetState(stateAnimation);
        animations->Play(stateAnimation, targetAnimation);
    }
}

void ComponentSpinner::OnHideEnd() {
    if (auto* animations = GetModule<AnimationsComponentModule>()) {
        animations->Break(stateAnimation);
        animations->SetResetState(stateAnimation);
    }
}

}  // namespace jigsaw::inline ui
