#pragma once

#include <type_traits>

#include "engine/controls/button.hpp"
#include "ui/components/component_module.hpp"
#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

class ButtonComponent;

struct IInteractableButton : IInteractable {
    /// A click by the program: it is reported to the window system, and nothing holds it back.
    virtual void Interact() = 0;

    /// In place of all others.
    virtual void SetCallback(const Callback<>& callback) = 0;
    virtual void AddCallback(const Callback<>& callback) = 0;
    /// Every one that equals it.
    virtual void RemoveCallback(const Callback<>& callback) = 0;
    // The same for a callback that is handed the button.
    virtual void SetCallback(const Callback<ButtonComponent&>& callback) = 0;
    virtual void AddCallback(const Callback<ButtonComponent&>& callback) = 0;
    virtual void RemoveCallback(const Callback<ButtonComponent&>& callback) = 0;
    virtual void RemoveCallbacks() = 0;
};

/// Turns presses of an engine button into clicks, while it and its window are shown and the window system
/// lets it. Its callbacks are dropped when it is de-initialised.
class ButtonComponent : public WindowComponent, public IInteractableButton {
public:
    static void Describe(Fields<ButtonComponent>& fields);

    /// The one on its own object, unless given.
    Handle<Button> button;

    bool IsInteractable() const override { return button->Interactable(); }
    /// Tells the modules, also when nothing changed.
    void SetInteractable(bool state) override;

    /// The state of a callback that is handed the button: one shared function calls `action(*component)`.
    struct WithInstance {
        ButtonComponent* component = nullptr;
        Callback<ButtonComponent&> action;

        bool operator==(const WithInstance&) const = default;
    };

    void SetCallback(const Callback<>& callback) override;
    void AddCallback(const Callback<>& callback) override { callbackRegistries.Add(callback); }
    void RemoveCallback(const Callback<>& callback) override { callbackRegistries.Remove(callback); }
    void SetCallback(const Callback<ButtonComponent&>& callback) override;
    void AddCallback(const Callback<ButtonComponent&>& callback) override {
        callbackRegistries.Add(WithInstance{this, callback}, &CallWithInstance);
    }
    void RemoveCallback(const Callback<ButtonComponent&>& callback) override {
        callbackRegistries.Remove(WithInstance{this, callback}, &CallWithInstance);
    }
    void RemoveCallbacks() override { callbackRegistries.Clear(); }

    /// For a callback that is handed a value of the caller's, such as an entity or the button itself.
    template <class State>
    void SetCallback(State state, const std::type_identity_t<Callback<State>>& callback) {
        RemoveCallbacks();
        AddCallback(std::move(state), callback);
    }
    template <class State>
    void AddCallback(State state, const std::type_identity_t<Callback<State>>& callback) {
        callbackRegistries.Add(state, callback);
    }
    template <class State>
    void RemoveCallback(State state, const std::type_identity_t<Callback<State>>& callback) {
        callbackRegistries.Remove(state, callback);
    }
    /// Those that were added with the state's default value.
    template <class State>
    void RemoveCallback(const std::type_identity_t<Callback<State>>& callback) {
        callbackRegistries.Remove(State{}, callback);
    }

    bool CanClick() const;
    void Interact() override;
    /// Only calls the callbacks.
    void RaiseClick() { DoClick(); }

protected:
    virtual void DoClick() { callbackRegistries.Invoke(); }

    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    static void CallWithInstance(WithInstance instance) { instance.action(*instance.component); }
    void OnPressed();

    CallbackRegistries<> callbackRegistries;
};

class ButtonComponentModule : public ComponentModuleOf<ButtonComponentModule, ButtonComponent> {
public:
    Handle<ButtonComponent> buttonComponent;
    static constexpr auto Component = &ButtonComponentModule::buttonComponent;
};

}  // namespace jigsaw::inline ui
