/*
 * Passes a button's state on to other objects: one module shows or hides a component as the
 * pointer comes and goes, the other sets canvas groups to match whether the button is
 * interactable.
 */
#include "ui/components/modules/button_look_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(HoverComponentModule);
JIGSAW_TYPE(InteractableGroupComponentModule);

void HoverComponentModule::Describe(Fields<HoverComponentModule>& fields) {
    fields("content", &HoverComponentModule::content);
}

// The content has to start hidden, since a pointer entering is what shows it; the record marks
// that setting as held by this module.
void HoverComponentModule::ValidateEditor() {
    if (!content) return;
    content->hiddenByDefault = true;
    WindowObject::EditorParametersRegistry record(*this);
    record.holdHiddenByDefault = true;
    content->AddEditorParametersRegistry(record);
}

void HoverComponentModule::OnInit() {
    // A release anywhere hides the content, even with the pointer still over the button; the next
    // enter shows it again.
    _pointerUp = WindowSystem::onPointerUp.Subscribe([this] { ShowContent(false); });
}

void HoverComponentModule::ShowContent(bool shown) const {
    if (content) content->ShowHide(shown).Forget();
}

void InteractableGroupComponentModule::Describe(Fields<InteractableGroupComponentModule>& fields) {
    fields("interactionGroups", &InteractableGroupComponentModule::interactionGroups);
    fields("changeAlpha", &InteractableGroupComponentModule::changeAlpha);
    fields("alphaNormal", &InteractableGroupComponentModule::alphaNormal);
    fields("alphaDisabled", &InteractableGroupComponentModule::alphaDisabled);
}

void InteractableGroupComponentModule::OnInit() {
    // An interactable button leaves the groups as they were set up, so alphaNormal is first
    // written on a later change.
    if (!buttonComponent->IsInteractable()) OnInteractableChanged(false);
}

void InteractableGroupComponentModule::OnInteractableChanged(bool state) {
    for (const Handle<CanvasGroup>& group : interactionGroups) {
        group->interactable = state;
        if (changeAlpha) group->alpha = state ? alphaNormal : alphaDisabled;
    }
}

}  // namespace jigsaw::inline ui
