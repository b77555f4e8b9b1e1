#pragma once

#include "engine/controls/slider.hpp"
#include "ui/components/component_module.hpp"
#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// A value on a slider, set by the program or dragged by the player.
class ProgressComponent : public WindowComponent, public IInteractable {
public:
    static void Describe(Fields<ProgressComponent>& fields);

    /// The one on its own object, unless given.
    Handle<Slider> slider;
    // Told of each change, first the one and then the other. Both are dropped when it is de-initialised.
    Event<float> callback;
    Event<ProgressComponent&, float> callbackWithInstance;
    /// While it is set, changes are not told.
    bool ignoreCallbacks = false;

    float GetValue() const { return slider->Value(); }
    float GetNormalizedValue() const { return slider->NormalizedValue(); }
    /// Tells nothing when the value stays, or when `ignoreCallbacks` is given.
    void SetValue(float value, bool ignoreCallbacks = false);
    void SetNormalizedValue(float share, bool ignoreCallbacks = false);

    float GetMaxValue() const { return slider->MaxValue(); }
    void SetMaxValue(float value) { slider->SetMaxValue(value); }
    void SetWholeNumbers(bool wholeNumbers) { slider->SetWholeNumbers(wholeNumbers); }

    bool IsInteractable() const override { return slider->Interactable(); }
    /// The modules are not told.
    void SetInteractable(bool state) override {
        if (slider->Interactable() != state) slider->SetInteractable(state);
    }

    /// In place of all others of both kinds.
    void SetCallback(const Callback<float>& handler);
    void SetCallback(const Callback<ProgressComponent&, float>& handler);
    void AddCallback(const Callback<float>& handler) { callback += handler; }
    void AddCallback(const Callback<ProgressComponent&, float>& handler) { callbackWithInstance += handler; }
    void RemoveCallback(const Callback<float>& handler) { callback -= handler; }
    void RemoveCallback(const Callback<ProgressComponent&, float>& handler) {
        callbackWithInstance -= handler;
    }
    virtual void RemoveCallbacks();

protected:
    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    void Report(float value);
    void Write(float value, bool ignore);
};

class ProgressComponentModule : public ComponentModuleOf<ProgressComponentModule, ProgressComponent> {
public:
    Handle<ProgressComponent> progressComponent;
    static constexpr auto Component = &ProgressComponentModule::progressComponent;
};

}  // namespace jigsaw::inline ui
