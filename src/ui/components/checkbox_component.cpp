/*
 * Adds a checked state to the button and shows the container that belongs to it. Taps and
 * `Interact` pass the click check and then meet `SetCheckedState`, which program calls reach
 * directly. There the guard is asked first, then the group; after that the containers are updated
 * and the listeners told.
 */
#include "ui/components/checkbox_component.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(CheckboxComponent);

void CheckboxComponent::Describe(Fields<CheckboxComponent>& fields) {
    fields.Base<ButtonComponent>();
    fields("checkedContainer", &CheckboxComponent::checkedContainer);
    fields("uncheckedContainer", &CheckboxComponent::uncheckedContainer);
    fields("isChecked", &CheckboxComponent::isChecked);
    fields("autoToggle", &CheckboxComponent::autoToggle);
    fields("setCheckedStateOnShowBegin", &CheckboxComponent::setCheckedStateOnShowBegin);
}

void CheckboxComponent::SetCheckedState(bool state, bool call, bool checkGroup, bool forceStateChanged,
                                        bool immediately) {
    bool changes = forceStateChanged || state != isChecked;
    // A refusal leaves everything as it was: state, containers, group and listeners. The guard is
    // not asked when nothing changes, unless the change is forced.
    if (changes && _actionCheck && !_actionCheck(state)) return;

    ICheckboxGroup* asked = changes && checkGroup ? group.Get() : nullptr;
    // When the group forbids unchecking, the box stays checked and no listener is told, but the
    // containers are still brought into line below.
    if (asked && !state && !asked->CanBeUnchecked(*this)) {
        isChecked = true;
        changes = false;
    } else {
        isChecked = state;
        // The state is set before the group is told, so the group already finds this box checked
        // when it deals with the others.
        if (asked && state) asked->OnChecked(*this, immediately);
    }
    // Done even without a change; `OnShowBeginInternal` relies on this to refresh the containers.
    UpdateContainers(immediately);
    if (!changes) return;

    if (call) {
        callback(state);
        callbackWithInstance(*this, state);
        callbackRegistriesChecked.Invoke(state);
    }
    callbackSilent(state);
}

void CheckboxComponent::Interact() {
    ButtonComponent::Interact();
    // The click callbacks have already run, so the state is read after whatever they did to it.
    // They run in any case, while this toggle still needs `CanClick`.
    SetCheckedStateInternal(!isChecked, true, true);
}

void CheckboxComponent::SetCallback(const Callback<bool>& handler) {
    RemoveCallbacks();
    AddCallback(handler);
}

void CheckboxComponent::SetCallback(const Callback<CheckboxComponent&, bool>& handler) {
    RemoveCallbacks();
    AddCallback(handler);
}

void CheckboxComponent::RemoveCallbacks() {
    ButtonComponent::RemoveCallbacks();
    callback.Clear();
    callbackSilent.Clear();
    callbackWithInstance.Clear();
}

void CheckboxComponent::OnInit() {
    ButtonComponent::OnInit();
    if (checkedContainer) checkedContainer->ignoreShowRecursive = true;
    if (uncheckedContainer) uncheckedContainer->ignoreShowRecursive = true;
}

void CheckboxComponent::OnInitInternal() {
    ButtonComponent::OnInitInternal();
    // With `autoToggle` off, a tap only runs the click callbacks, and the state changes through
    // `SetCheckedState`, `Toggle` or `Interact`.
    if (autoToggle) button->OnClick += {this, [this] { SetCheckedStateInternal(!isChecked, true, true); }};
}

void CheckboxComponent::OnDeInitInternal() {
    if (button) button->OnClick.Clear();
    callbackRegistriesChecked.DeInitialize();
    ButtonComponent::OnDeInitInternal();
}

void CheckboxComponent::OnShowBeginInternal() {
    ButtonComponent::OnShowBeginInternal();
    // The same state, so only the containers follow it.
    if (setCheckedStateOnShowBegin) SetCheckedState(isChecked, true, false);
}

void CheckboxComponent::SetCheckedStateInternal(bool state, bool call, bool checkGroup) {
    if (!CanClick()) return;
    WindowSystem::InteractWith(*this);
    SetCheckedState(state, call, checkGroup);
}

void CheckboxComponent::UpdateContainers(bool immediately) {
    const TransitionParameters parameters{.data = {.immediately = immediately}};
    // The two calls get opposite values, so one container is shown as the other is hidden. Neither
    // is waited for.
    if (checkedContainer) checkedContainer->ShowHide(isChecked, parameters).Forget();
    if (uncheckedContainer) uncheckedContainer->ShowHide(!isChecked, parameters).Forget();
}

}  // namespace jigsaw::inline ui
