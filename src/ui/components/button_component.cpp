/*
 * Carries a press of the engine button to the registered callbacks. The press handler asks whether
 * there is a callback and whether a click is allowed, then reports the interaction to the window
 * system and invokes the registry.
 */
#include "ui/components/button_component.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ButtonComponent);

void ButtonComponent::Describe(Fields<ButtonComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("button", &ButtonComponent::button);
}

void ButtonComponent::ValidateEditor() {
    if (!button) button = &Object().RequireComponent<Button>();
    WindowComponent::ValidateEditor();
}

void ButtonComponent::SetInteractable(bool state) {
    button->SetInteractable(state);
    componentModules.OnInteractableChanged(state);
}

void ButtonComponent::SetCallback(const Callback<>& callback) {
    // The call is virtual: on a checkbox it also drops the callbacks for its checked state.
    RemoveCallbacks();
    AddCallback(callback);
}

void ButtonComponent::SetCallback(const Callback<ButtonComponent&>& callback) {
    RemoveCallbacks();
    AddCallback(callback);
}

bool ButtonComponent::CanClick() const {
    return GetWindow() && GetWindow()->IsVisibleSelf() && IsVisibleSelf() &&
           WindowSystem::CanInteractWith(*this);
}

void ButtonComponent::Interact() {
    WindowSystem::InteractWith(*this);
    DoClick();
}

void ButtonComponent::OnPressed() {
    // The qualified name passes over overrides. `CheckboxComponent::Interact` also toggles, and
    // with `autoToggle` the checkbox toggles from its own click handler, so a virtual call could
    // toggle twice. Without a registered callback the press is not reported from here.
    if (callbackRegistries.Count() > 0 && CanClick()) ButtonComponent::Interact();
}

void ButtonComponent::OnInitInternal() {
    // Before the modules, since those for long and double presses take the plain click away.
    button->OnClick += {this, &ButtonComponent::OnPressed};
    WindowComponent::OnInitInternal();
}

void ButtonComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    if (button) button->OnClick.Clear();
    RemoveCallbacks();
    callbackRegistries.DeInitialize();
}

}  // namespace jigsaw::inline ui
