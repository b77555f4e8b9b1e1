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

    /// Its handlers are dropped when it is de-initialised.
    Event<float> OnValueChanged;

    float GetValue() const { return slider->Value(); }
    float GetNormalizedValue() const { return slider->NormalizedValue(); }
    void SetValue(float value, bool ignoreCallbacks = false);
    void SetNormalizedValue(float share, bool ignoreCallbacks = false);

    float GetMaxValue() const { return slider->MaxValue(); }
    void SetMaxValue(float value) { slider->SetMaxValue(value); }
    void SetWholeNumbers(bool wholeNumbers) { slider->SetWholeNumbers(wholeNumbers); }

    bool IsInteractable() const override { return slider->Interactable(); }
    void SetInteractable(bool state) override { slider->SetInteractable(state); }

protected:
    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;

private:
    void Report(float value) const;

    bool _ignoreCallbacks = false;
};

class ProgressComponentModule : public ComponentModuleOf<ProgressComponentModule, ProgressComponent> {
public:
    Handle<ProgressComponent> progressComponent;
    static constexpr auto Component = &ProgressComponentModule::progressComponent;
};

}  // namespace jigsaw::inline ui
