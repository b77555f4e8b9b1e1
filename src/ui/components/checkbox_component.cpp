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
    if (changes && _actionCheck && !_actionCheck(state)) return;

    ICheckboxGroup* group = changes && checkGroup ? _group.Get() : nullptr;
    if (group && !state && !group->CanBeUnchecked(*this)) {
        isChecked = true;
        changes = false;
    } else {
        isChecked = state;
        if (group && state) group->OnChecked(*this, immediately);
    }
    UpdateContainers(immediately);
    if (!changes) return;

    if (call) {
        _callback(state);
        _callbackWithInstance(*this, state);
        _callbacksChecked.Invoke(state);
    }
    _callbackSilent(state);
}

void CheckboxComponent::Interact() {
    ButtonComponent::Interact();
    SetCheckedStateInternal(!isChecked, true, true);
}

void CheckboxComponent::SetCallback(const Callback<bool>& callback) {
    RemoveCallbacks();
    AddCallback(callback);
}

void CheckboxComponent::SetCallback(const Callback<CheckboxComponent&, bool>& callback) {
    RemoveCallbacks();
    AddCallback(callback);
}

void CheckboxComponent::RemoveCallbacks() {
    ButtonComponent::RemoveCallbacks();
    _callback.Clear();
    _callbackSilent.Clear();
    _callbackWithInstance.Clear();
}

void CheckboxComponent::OnInitInternal() {
    ButtonComponent::OnInitInternal();
    if (checkedContainer) checkedContainer->ignoreShowRecursive = true;
    if (uncheckedContainer) uncheckedContainer->ignoreShowRecursive = true;
    if (autoToggle) button->OnClick += {this, [this] { SetCheckedStateInternal(!isChecked, true, true); }};
}

void CheckboxComponent::OnDeInitInternal() {
    _callbacksChecked.Clear();
    ButtonComponent::OnDeInitInternal();
}

void CheckboxComponent::OnShowBeginInternal() {
    ButtonComponent::OnShowBeginInternal();
    if (setCheckedStateOnShowBegin) UpdateContainers(false);
}

void CheckboxComponent::SetCheckedStateInternal(bool state, bool call, bool checkGroup) {
    if (!CanClick()) return;
    WindowSystem::InteractWith(*this);
    SetCheckedState(state, call, checkGroup);
}

void CheckboxComponent::UpdateContainers(bool immediately) {
    const TransitionParameters parameters{.data = {.immediately = immediately}};
    if (checkedContainer) checkedContainer->ShowHide(isChecked, parameters).Forget();
    if (uncheckedContainer) uncheckedContainer->ShowHide(!isChecked, parameters).Forget();
}

}  // namespace jigsaw::inline ui
