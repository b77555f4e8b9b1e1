#pragma once

#include "ui/components/animations_component_module.hpp"

namespace jigsaw::inline ui {

/// Plays a state of its `AnimationsComponentModule` for as long as it is shown. The state says how it loops.
class ComponentSpinner final : public WindowComponent {
public:
    static void Describe(Fields<ComponentSpinner>& fields);

private:
    void OnShowBegin() override;
    void OnHideEnd() override;

    int _stateAnimation = 0;
    AnimationTarget _targetAnimation = AnimationTarget::Show;
};

}  // namespace jigsaw::inline ui
