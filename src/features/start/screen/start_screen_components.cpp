/*
 * Binds the start screen's widgets to the window's layout. Each Describe first takes in what
 * WindowComponent describes, then pairs a layout key with the member that it fills. The keys are
 * plain strings, so renaming a member leaves its key as it was, while changing a key also means
 * changing the layouts that use it. The header only forward-declares most of the widget types, and
 * the includes here complete them.
 */
#include "features/start/screen/start_screen_components.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/widgets/list/component_list.hpp"

namespace jigsaw::inline features {

// A new component in the header needs its own line here as well as a Describe below.
JIGSAW_TYPE(ComponentButtonStartModeRotation);
JIGSAW_TYPE(ComponentButtonStartLevel);
JIGSAW_TYPE(ComponentViewModeRotation);
JIGSAW_TYPE(ComponentButtonRestart);
JIGSAW_TYPE(ComponentMenuOptions);
JIGSAW_TYPE(ComponentItemOptions);
JIGSAW_TYPE(ComponentLevelProgressbar);

void ComponentButtonStartModeRotation::Describe(Fields<ComponentButtonStartModeRotation>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabel", &ComponentButtonStartModeRotation::componentLabel);
}

void ComponentButtonStartLevel::Describe(Fields<ComponentButtonStartLevel>& fields) {
    fields.Base<WindowComponent>();
    fields("formatLabel", &ComponentButtonStartLevel::formatLabel);
    fields("componentLabelPlay", &ComponentButtonStartLevel::componentLabelPlay);
    // Alone of the five fields in being required; code that uses the label, spinner or rotation
    // mark must allow for an empty handle.
    fields("componentButton", &ComponentButtonStartLevel::componentButton).Required();
    fields("componentSpinner", &ComponentButtonStartLevel::componentSpinner);
    // Points to another component of this screen, whose label is bound by its own Describe and not
    // here.
    fields("componentRotation", &ComponentButtonStartLevel::componentRotation);
}

void ComponentViewModeRotation::Describe(Fields<ComponentViewModeRotation>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabel", &ComponentViewModeRotation::componentLabel);
    fields("componentCheckbox", &ComponentViewModeRotation::componentCheckbox).Required();
}

void ComponentButtonRestart::Describe(Fields<ComponentButtonRestart>& fields) {
    fields.Base<WindowComponent>();
    // One key fills a whole vector, which may hold no labels, since it is not required.
    fields("componentLabels", &ComponentButtonRestart::componentLabels);
    fields("componentButton", &ComponentButtonRestart::componentButton).Required();
}

void ComponentMenuOptions::Describe(Fields<ComponentMenuOptions>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabelChoice", &ComponentMenuOptions::componentLabelChoice);
    fields("componentListItems", &ComponentMenuOptions::componentListItems);
}

void ComponentItemOptions::Describe(Fields<ComponentItemOptions>& fields) {
    fields.Base<WindowComponent>();
    fields("componentCheckbox", &ComponentItemOptions::componentCheckbox).Required();
    // The key has the plural "components", unlike "componentLabels" of the restart button.
    fields("componentsLabelsCountPieces", &ComponentItemOptions::componentsLabelsCountPieces);
    fields("componentBackground", &ComponentItemOptions::componentBackground);
}

// Nothing here is required, so a layout may, for example, give the percentage label and leave out
// the bar.
void ComponentLevelProgressbar::Describe(Fields<ComponentLevelProgressbar>& fields) {
    fields.Base<WindowComponent>();
    fields("componentLabelCountPieces", &ComponentLevelProgressbar::componentLabelCountPieces);
    fields("componentLabelPercentage", &ComponentLevelProgressbar::componentLabelPercentage);
    fields("componentProgressbar", &ComponentLevelProgressbar::componentProgressbar);
}

}  // namespace jigsaw::inline features
