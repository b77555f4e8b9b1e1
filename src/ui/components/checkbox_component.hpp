#pragma once

#include "engine/core/event.hpp"
#include "ui/components/button_component.hpp"

namespace jigsaw::inline ui {

class CheckboxComponent;

class ICheckboxGroup {
public:
    virtual ~ICheckboxGroup() = default;
    /// After a member became checked.
    virtual void OnChecked(CheckboxComponent& checkbox, bool immediately) = 0;
    virtual bool CanBeUnchecked(const CheckboxComponent& checkbox) const = 0;
};

/// A button with a checked state, which shows one of two child components.
class CheckboxComponent : public ButtonComponent {
public:
    static void Describe(Fields<CheckboxComponent>& fields);

    // Both are optional. Only the checkbox shows them.
    Handle<WindowComponent> checkedContainer;
    Handle<WindowComponent> uncheckedContainer;
    /// The state shown. It is changed through `SetCheckedState`, which keeps the containers and listeners in
    /// step; a template may set the starting state.
    bool isChecked = false;
    bool autoToggle = true;
    bool setCheckedStateOnShowBegin = false;

    /// The defaults are those of a tap. With `call` off only the silent callbacks hear of it;
    /// `forceStateChanged` counts it as a change even when the state is the same; `immediately` skips the
    /// containers' animations.
    void SetCheckedState(bool state, bool call = true, bool checkGroup = true, bool forceStateChanged = false,
                         bool immediately = false);
    /// Nothing but the guard and the group holds it back.
    void Toggle() { SetCheckedState(!isChecked); }
    void Interact() override;

    /// The guard is given the wanted state, and may refuse it.
    void SetCheckAction(Delegate<bool(bool)> guard) { _actionCheck = std::move(guard); }
    void SetGroup(ICheckboxGroup* group) { _group = group; }

    using ButtonComponent::AddCallback;
    using ButtonComponent::RemoveCallback;
    using ButtonComponent::SetCallback;

    // These are given the new state.
    void AddCallback(const Callback<bool>& callback) { _callback += callback; }
    void RemoveCallback(const Callback<bool>& callback) { _callback -= callback; }
    void SetCallback(const Callback<bool>& callback);
    /// Also hears the changes made with `call` off.
    void AddCallbackSilent(const Callback<bool>& callback) { _callbackSilent += callback; }
    void RemoveCallbackSilent(const Callback<bool>& callback) { _callbackSilent -= callback; }
    /// For a handler shared by several checkboxes, which is told which one changed.
    void AddCallback(const Callback<CheckboxComponent&, bool>& callback) {
        _callbackWithInstance += callback;
    }
    void RemoveCallback(const Callback<CheckboxComponent&, bool>& callback) {
        _callbackWithInstance -= callback;
    }
    void SetCallback(const Callback<CheckboxComponent&, bool>& callback);
    /// The click callbacks too, but not those bound to a value.
    void RemoveCallbacks() override;

    template <class State>
    void AddCallback(State state, const std::type_identity_t<Callback<State, bool>>& callback) {
        _callbacksChecked.Add(state, callback);
    }
    template <class State>
    void RemoveCallback(State state, const std::type_identity_t<Callback<State, bool>>& callback) {
        _callbacksChecked.Remove(state, callback);
    }

    std::string InspectedText() const override { return isChecked ? "checked" : "unchecked"; }

protected:
    void OnInitInternal() override;
    void OnDeInitInternal() override;
    void OnShowBeginInternal() override;

private:
    /// As a tap sets it: only while the checkbox can be clicked.
    void SetCheckedStateInternal(bool state, bool call, bool checkGroup);
    void UpdateContainers(bool immediately);

    Event<bool> _callback;
    Event<bool> _callbackSilent;
    Event<CheckboxComponent&, bool> _callbackWithInstance;
    CallbackRegistries<bool> _callbacksChecked;
    Delegate<bool(bool)> _actionCheck;
    Handle<ICheckboxGroup> _group;
};

}  // namespace jigsaw::inline ui
