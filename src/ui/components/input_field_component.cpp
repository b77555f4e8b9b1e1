/*
 * Stands between an engine input field and the window code that listens to it. Initialising
 * subscribes to the field; its events then run through the callback lists, which may change in the
 * meantime, and typed characters through `Validate`. De-initialising cuts those ties first and
 * then empties the lists.
 */
#include "ui/components/input_field_component.hpp"

#include "engine/core/parse.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/text_component.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(InputFieldComponent);

void InputFieldComponent::Describe(Fields<InputFieldComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("inputField", &InputFieldComponent::inputField);
    fields("placeholder", &InputFieldComponent::placeholder);
}

void InputFieldComponent::ValidateEditor() {
    if (!inputField) inputField = Object().GetComponent<InputField>();
    WindowComponent::ValidateEditor();
}

std::string InputFieldComponent::GetPlaceholderText() const {
    return placeholder ? placeholder->GetText() : std::string();
}

void InputFieldComponent::SetPlaceholderText(std::string text) {
    if (placeholder) placeholder->SetText(std::move(text));
}

namespace {

// Writes only on success, so a caller can preset a fallback: with 5 in `value`, the text "abc"
// gives false and leaves 5.
template <class Number>
bool Parsed(std::optional<Number> parsed, Number& value) {
    if (parsed) value = *parsed;
    return parsed.has_value();
}

}  // namespace

bool InputFieldComponent::TryParseFromText(int& value) const {
    return Parsed(engine::TryParseInt(GetText()), value);
}

bool InputFieldComponent::TryParseFromText(float& value) const {
    return Parsed(engine::TryParseFloat(GetText()), value);
}

bool InputFieldComponent::TryParseFromText(double& value) const {
    return Parsed(engine::TryParseDouble(GetText()), value);
}

void InputFieldComponent::SetFocus() {
    if (!inputField) return;
    inputField->Select();
    inputField->ActivateInputField();
}

void InputFieldComponent::SetCallbackValueChanged(const Callback<std::string>& callback) {
    // Virtual, so a subclass that extends the clearing also takes part in a replacement.
    RemoveCallbacksValueChanged();
    AddCallbackValueChanged(callback);
}

void InputFieldComponent::SetCallbackEditEnd(const Callback<std::string>& callback) {
    RemoveCallbacksEditEnd();
    AddCallbackEditEnd(callback);
}

void InputFieldComponent::RemoveCallbacks() {
    RemoveCallbacksValueChanged();
    RemoveCallbacksEditEnd();
    RemoveCallbacksValidateChar();
}

void InputFieldComponent::OnInitInternal() {
    WindowComponent::OnInitInternal();
    // A field given later is not wired until the next initialisation.
    if (!inputField) return;
    _changed =
        inputField->OnValueChanged.Subscribe({this, [this](std::string text) { callbackOnChanged(text); }});
    _editEnded =
        inputField->OnEndEdit.Subscribe({this, [this](std::string text) { callbackOnEditEnd(text); }});
    inputField->onValidateInput = {this, &InputFieldComponent::Validate};
}

void InputFieldComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    _changed.Dispose();
    _editEnded.Dispose();
    // The field has one slot for a validator, and another one put there since must stay.
    if (inputField && inputField->onValidateInput == Validator{this, &InputFieldComponent::Validate})
        inputField->onValidateInput = {};
    RemoveCallbacks();
}

// Without validators the character goes in as typed. Each is given the typed character, not the
// answer before it: if for "a" the first answers 0 and the second "A", then "A" is inserted.
char32_t InputFieldComponent::Validate(std::string text, int index, char32_t typed) const {
    char32_t inserted = typed;
    // Walks a copy, so a validator may add or remove validators while it runs.
    for (const Validator& validator : std::vector(callbackValidateChar)) {
        if (validator) inserted = validator(text, index, typed);
    }
    return inserted;
}

}  // namespace jigsaw::inline ui
