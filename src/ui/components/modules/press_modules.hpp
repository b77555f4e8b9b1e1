// Modules that give a button other ways to be pressed. They keep real time, and drop their callbacks when
// their component is de-initialised.
#pragma once

#include "engine/core/event.hpp"
#include "engine/input/pointer_events.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/progress_component.hpp"

namespace jigsaw::inline ui {

/// The callback of a press module, which any number may share.
class PressCallback {
public:
    void SetCallback(const Callback<>& callback) {
        RemoveAllCallbacks();
        AddCallback(callback);
    }
    void AddCallback(const Callback<>& callback) { _callback += callback; }
    void RemoveCallback(const Callback<>& callback) { _callback -= callback; }
    void RemoveAllCallbacks() { _callback.Clear(); }

protected:
    ~PressCallback() = default;

    Event<> _callback;
};

/// Replaces the button's click with one on release after `pressTime`. In `callbackMode` the click stays, and
/// its callback is called as soon as a press has lasted that long.
class ButtonLongPressComponentModule final : public ButtonComponentModule,
                                             public PressCallback,
                                             public IPointerDownHandler,
                                             public IPointerUpHandler {
public:
    static void Describe(Fields<ButtonLongPressComponentModule>& fields);

    float pressTime = 2;
    /// Shows how long the press has lasted; optional.
    Handle<ProgressComponent> progressComponent;
    bool callbackMode = false;

    void ValidateEditor() override;
    void OnInit() override;
    void OnDeInit() override;
    void OnHideBegin() override { _whilePressed.Dispose(); }
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    void Step();

    double _pressedAt = 0;
    Subscription _whilePressed;
};

/// Two presses within `pressTime`.
class DoublePressComponentModule final : public ButtonComponentModule,
                                         public PressCallback,
                                         public IPointerDownHandler {
public:
    static void Describe(Fields<DoublePressComponentModule>& fields);

    float pressTime = 1;
    /// Only a double press clicks the button.
    bool overrideSingleClick = false;

    void OnInit() override;
    void OnDeInit() override { RemoveAllCallbacks(); }
    void OnPoolAdd() override { RemoveAllCallbacks(); }
    void OnPointerDown(PointerEventData& event) override;

private:
    std::optional<double> _firstPressAt;
};

/// Lets a screen answer a press on a button that is switched off.
class NonInteractableButtonPressComponentModule final : public ButtonComponentModule,
                                                        public IPointerDownHandler {
public:
    void SetCallback(Callback<> callback) { _onPointerDown = std::move(callback); }

    void OnDeInit() override { _onPointerDown = nullptr; }
    void OnPointerDown(PointerEventData& event) override;

private:
    Callback<> _onPointerDown;
};

}  // namespace jigsaw::inline ui
