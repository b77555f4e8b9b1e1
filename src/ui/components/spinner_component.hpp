#pragma once

#include "ui/components/animations_component_module.hpp"

namespace jigsaw::inline ui {

/// Plays a state of its `AnimationsComponentModule` for as long as it is shown. The state says how it loops.
class ComponentSpinner final : public WindowComponent {
public:
    static void Describe(Fields<ComponentSpinner>& fields);

    /// The state of the animations module that is played, and the target it is played toward.
    int stateAnimation = 0;
    AnimationTarget targetAnimation = AnimationTarget::Show;

private:
    void OnShowBegin() override;
    void OnHideEnd() override;
};

}  // namespace jigsaw::inline ui
