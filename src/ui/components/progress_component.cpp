/*
 * Puts a slider behind one interface, so that the program's writes and the player's drags are told
 * in the same way: the slider's `OnValueChanged` reaches `Report`, which passes the value to both
 * events unless `ignoreCallbacks` is set. The setters go through `Write`, which changes that flag
 * only around its own call to the slider. `Report` is subscribed in `OnInitInternal` and dropped
 * in `OnDeInitInternal`, so a value written outside that span moves the slider without being told.
 */
#include "ui/components/progress_component.hpp"

#include <cmath>
#include <limits>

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

void ProgressComponent::SetValue(float value, bool ignore) {
    Write(value, ignore);
}

void ProgressComponent::SetNormalizedValue(float share, bool ignore) {
    // On a slider from 0 to 200, a share of 0.25 writes 50.
    Write(Lerp(slider->MinValue(), slider->MaxValue(), share), ignore);
}

void ProgressComponent::Write(float value, bool ignore) {
    // The earlier flag comes back even when a handler throws, and a handler that calls a setter
    // again leaves this call's flag as it was.
    const bool before = std::exchange(ignoreCallbacks, ignore);
    const Finally restore([&] { ignoreCallbacks = before; });
    // A value that is not a number fails this comparison, so it is not written to the slider.
    if (std::abs(value - slider->Value()) > std::numeric_limits<float>::denorm_min()) slider->SetValue(value);
}

void ProgressComponent::SetCallback(const Callback<float>& handler) {
    RemoveCallbacks();
    AddCallback(handler);
}

void ProgressComponent::SetCallback(const Callback<ProgressComponent&, float>& handler) {
    RemoveCallbacks();
    AddCallback(handler);
}

void ProgressComponent::RemoveCallbacks() {
    callback.Clear();
    callbackWithInstance.Clear();
}

void ProgressComponent::OnInitInternal() {
    WindowComponent::OnInitInternal();
    slider->OnValueChanged += {this, &ProgressComponent::Report};
}

void ProgressComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    if (slider) slider->OnValueChanged.Clear();
    RemoveCallbacks();
}

void ProgressComponent::Report(float value) {
    if (ignoreCallbacks) return;
    callback(value);
    callbackWithInstance(*this, value);
}

}  // namespace jigsaw::inline ui
