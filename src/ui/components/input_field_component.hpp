#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/controls/input_field.hpp"
#include "ui/components/component_module.hpp"
#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

class TextComponent;

/// An editable line of text. Its callbacks are dropped when it is de-initialised.
class InputFieldComponent : public WindowComponent, public IInteractable {
public:
    /// Is given the text, the place and a typed character; answers what to insert, or 0 for nothing.
    using Validator = Delegate<char32_t(std::string, int, char32_t)>;

    static void Describe(Fields<InputFieldComponent>& fields);

    /// The one on its own object, unless given. Without one the operations on it do nothing.
    Handle<InputField> inputField;
    /// Optional.
    Handle<TextComponent> placeholder;

    /// Empty without a field.
    std::string GetText() const { return inputField ? inputField->GetText() : std::string(); }
    void SetText(const std::string& text) {
        if (inputField) inputField->SetText(text);
    }
    void Clear() { SetText({}); }

    /// The field itself, or null when there is none or it is no `T`.
    template <class T>
    T* GetSource() const {
        return dynamic_cast<T*>(inputField.Get());
    }

    std::string GetPlaceholderText() const;
    void SetPlaceholderText(std::string text);

    // The same in every culture. False for a text that is no such number; `value` is then left alone.
    bool TryParseFromText(int& value) const;
    bool TryParseFromText(float& value) const;
    bool TryParseFromText(double& value) const;

    bool IsFocused() const { return inputField && inputField->IsFocused(); }
    void SetFocus();

    bool IsInteractable() const override { return inputField && inputField->Interactable(); }
    void SetInteractable(bool state) override {
        if (inputField) inputField->SetInteractable(state);
    }

    // Given the text after each change.
    void SetCallbackValueChanged(const Callback<std::string>& callback);
    void AddCallbackValueChanged(const Callback<std::string>& callback) { callbackOnChanged += callback; }
    void RemoveCallbackValueChanged(const Callback<std::string>& callback) { callbackOnChanged -= callback; }
    virtual void RemoveCallbacksValueChanged() { callbackOnChanged.Clear(); }

    // Given the text as the editing ends.
    void SetCallbackEditEnd(const Callback<std::string>& callback);
    void AddCallbackEditEnd(const Callback<std::string>& callback) { callbackOnEditEnd += callback; }
    void RemoveCallbackEditEnd(const Callback<std::string>& callback) { callbackOnEditEnd -= callback; }
    virtual void RemoveCallbacksEditEnd() { callbackOnEditEnd.Clear(); }

    // Each validator is asked about the typed character, and the last one's answer counts. Those given to
    // `AddCallbackEditEnd` and `RemoveCallbackEditEnd` join or leave the validators.
    void SetCallbackValidateChar(Validator validator) { callbackValidateChar = {std::move(validator)}; }
    void AddCallbackEditEnd(Validator validator) { callbackValidateChar.push_back(std::move(validator)); }
    void RemoveCallbackEditEnd(const Validator& validator) { std::erase(callbackValidateChar, validator); }
    virtual void RemoveCallbacksValidateChar() { callbackValidateChar.clear(); }

    virtual void RemoveCallbacks();

protected:
    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    char32_t Validate(std::string text, int index, char32_t typed) const;

    Event<std::string> callbackOnEditEnd;
    Event<std::string> callbackOnChanged;
    std::vector<Validator> callbackValidateChar;
    Subscription _changed;
    Subscription _editEnded;
};

class InputFieldComponentModule : public ComponentModuleOf<InputFieldComponentModule, InputFieldComponent> {
public:
    Handle<InputFieldComponent> inputFieldComponent;
    static constexpr auto Component = &InputFieldComponentModule::inputFieldComponent;
};

}  // namespace jigsaw::inline ui
