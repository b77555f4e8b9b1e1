#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/controls/input_field.hpp"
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

    /// The one on its own object, unless given.
    Handle<InputField> inputField;
    /// Optional.
    Handle<TextComponent> placeholder;

    Event<std::string> OnChanged;
    Event<std::string> OnEditEnd;

    std::string GetText() const { return inputField->GetText(); }
    void SetText(const std::string& text) { inputField->SetText(text); }
    void Clear() { SetText({}); }

    std::string GetPlaceholderText() const;
    void SetPlaceholderText(std::string text);

    // The same in every culture.
    std::optional<int> TryParseInt() const;
    std::optional<float> TryParseFloat() const;
    std::optional<double> TryParseDouble() const;

    bool IsFocused() const { return inputField->IsFocused(); }
    void SetFocus();

    bool IsInteractable() const override { return inputField->Interactable(); }
    void SetInteractable(bool state) override { inputField->SetInteractable(state); }

    /// Each is asked about the typed character, and the last one's answer counts.
    void AddCallbackValidateChar(Validator validator) { _validators.push_back(std::move(validator)); }
    void RemoveCallbackValidateChar(const Validator& validator) { std::erase(_validators, validator); }
    void SetCallbackValidateChar(Validator validator) { _validators = {std::move(validator)}; }
    virtual void RemoveCallbacks();

protected:
    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    char32_t Validate(std::string text, int index, char32_t typed) const;

    std::vector<Validator> _validators;
    Subscription _changed;
    Subscription _editEnded;
};

}  // namespace jigsaw::inline ui
