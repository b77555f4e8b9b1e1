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
    if (!inputField) inputField = &Object().RequireComponent<InputField>();
    WindowComponent::ValidateEditor();
}

std::string InputFieldComponent::GetPlaceholderText() const {
    return placeholder ? placeholder->GetText() : std::string();
}

void InputFieldComponent::SetPlaceholderText(std::string text) {
    if (placeholder) placeholder->SetText(std::move(text));
}

std::optional<int> InputFieldComponent::TryParseInt() const {
    return engine::TryParseInt(GetText());
}

std::optional<float> InputFieldComponent::TryParseFloat() const {
    return engine::TryParseFloat(GetText());
}

std::optional<double> InputFieldComponent::TryParseDouble() const {
    return engine::TryParseDouble(GetText());
}

void InputFieldComponent::SetFocus() {
    inputField->Select();
    inputField->ActivateInputField();
}

void InputFieldComponent::RemoveCallbacks() {
    OnChanged.Clear();
    OnEditEnd.Clear();
    _validators.clear();
}

void InputFieldComponent::OnInitInternal() {
    WindowComponent::OnInitInternal();
    _changed = inputField->OnValueChanged.Subscribe({this, [this](std::string text) { OnChanged(text); }});
    _editEnded = inputField->OnEndEdit.Subscribe({this, [this](std::string text) { OnEditEnd(text); }});
    inputField->onValidateInput = {this, &InputFieldComponent::Validate};
}

void InputFieldComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    _changed.Dispose();
    _editEnded.Dispose();
    RemoveCallbacks();
}

char32_t InputFieldComponent::Validate(std::string text, int index, char32_t typed) const {
    char32_t inserted = typed;
    for (const Validator& validator : std::vector(_validators)) {
        if (validator) inserted = validator(text, index, typed);
    }
    return inserted;
}

}  // namespace jigsaw::inline ui
