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
    void SetGroup(ICheckboxGroup* checkboxGroup) { group = checkboxGroup; }

    using ButtonComponent::AddCallback;
    using ButtonComponent::RemoveCallback;
    using ButtonComponent::SetCallback;

    // These are given the new state.
    void AddCallback(const Callback<bool>& handler) { callback += handler; }
    void RemoveCallback(const Callback<bool>& handler) { callback -= handler; }
    void SetCallback(const Callback<bool>& handler);
    /// Also hears the changes made with `call` off.
    void AddCallbackSilent(const Callback<bool>& handler) { callbackSilent += handler; }
    void RemoveCallbackSilent(const Callback<bool>& handler) { callbackSilent -= handler; }
    /// For a handler shared by several checkboxes, which is told which one changed.
    void AddCallback(const Callback<CheckboxComponent&, bool>& handler) { callbackWithInstance += handler; }
    void RemoveCallback(const Callback<CheckboxComponent&, bool>& handler) {
        callbackWithInstance -= handler;
    }
    void SetCallback(const Callback<CheckboxComponent&, bool>& handler);
    /// The click callbacks too, but not those bound to a value.
    void RemoveCallbacks() override;

    template <class State>
    void AddCallback(State state, const std::type_identity_t<Callback<State, bool>>& handler) {
        callbackRegistriesChecked.Add(state, handler);
    }
    template <class State>
    void RemoveCallback(State state, const std::type_identity_t<Callback<State, bool>>& handler) {
        callbackRegistriesChecked.Remove(state, handler);
    }

    std::string InspectedText() const override { return isChecked ? "checked" : "unchecked"; }

protected:
    void OnInit() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;
    void OnShowBeginInternal() override;

private:
    /// As a tap sets it: only while the checkbox can be clicked.
    void SetCheckedStateInternal(bool state, bool call, bool checkGroup);
    void UpdateContainers(bool immediately);

    Event<bool> callback;
    Event<bool> callbackSilent;
    Event<CheckboxComponent&, bool> callbackWithInstance;
    /// Those bound to a value of the caller's; `RemoveCallbacks` leaves them.
    CallbackRegistries<bool> callbackRegistriesChecked;
    Delegate<bool(bool)> _actionCheck;
    Handle<ICheckboxGroup> group;
};

}  // namespace jigsaw::inline ui
