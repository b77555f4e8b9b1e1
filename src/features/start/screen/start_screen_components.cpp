#include "features/start/screen/start_screen_components.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/text_component.hpp"

namespace jigsaw::inline features {

JIGSAW_TYPE(ComponentButtonStartModeRotation);
JIGSAW_TYPE(ComponentButtonStartLevel);
JIGSAW_TYPE(ComponentViewModeRotation);
JIGSAW_TYPE(ComponentButtonRestart);

void ComponentButtonStartModeRotation::Describe(Fields<ComponentButtonStartModeRotation>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabel", &ComponentButtonStartModeRotation::componentLabel);
}

void ComponentButtonStartLevel::Describe(Fields<ComponentButtonStartLevel>& fields) {
    fields.Base<WindowComponent>();
    fields("formatLabel", &ComponentButtonStartLevel::formatLabel);
    fields("componentLabelPlay", &ComponentButtonStartLevel::componentLabelPlay);
    fields("componentButton", &ComponentButtonStartLevel::componentButton).Required();
    fields("componentSpinner", &ComponentButtonStartLevel::componentSpinner);
    fields("componentRotation", &ComponentButtonStartLevel::componentRotation);
}

void ComponentViewModeRotation::Describe(Fields<ComponentViewModeRotation>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabel", &ComponentViewModeRotation::componentLabel);
    fields("componentCheckbox", &ComponentViewModeRotation::componentCheckbox).Required();
}

void ComponentButtonRestart::Describe(Fields<ComponentButtonRestart>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabels", &ComponentButtonRestart::componentLabels);
    fields("componentButton", &ComponentButtonRestart::componentButton).Required();
}

}  // namespace jigsaw::inline features
