#include "ui/components/progress_component.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ProgressComponent);

void ProgressComponent::Describe(Fields<ProgressComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("slider", &ProgressComponent::slider);
}

void ProgressComponent::ValidateEditor() {
    if (!slider) slider = &Object().RequireComponent<Slider>();
    WindowComponent::ValidateEditor();
}

void ProgressComponent::SetValue(float value, bool ignoreCallbacks) {
    const bool before = std::exchange(_ignoreCallbacks, ignoreCallbacks);
    const Finally restore([&] { _ignoreCallbacks = before; });
    slider->SetValue(value);
}

void ProgressComponent::SetNormalizedValue(float share, bool ignoreCallbacks) {
    SetValue(Lerp(slider->MinValue(), slider->MaxValue(), share), ignoreCallbacks);
}

void ProgressComponent::OnInitInternal() {
    WindowComponent::OnInitInternal();
    slider->OnValueChanged += {this, &ProgressComponent::Report};
}

void ProgressComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    if (slider) slider->OnValueChanged.Clear();
    OnValueChanged.Clear();
}

void ProgressComponent::Report(float value) const {
    if (!_ignoreCallbacks) OnValueChanged(value);
}

}  // namespace jigsaw::inline ui
