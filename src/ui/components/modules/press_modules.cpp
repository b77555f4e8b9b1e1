/*
 * Times presses on a button by real time and turns them into clicks or callbacks. A long press
 * starts a per-frame step on pointer down, which feeds the progress display and, in callback mode,
 * fires the callback; otherwise the release decides. A double press needs no per-frame work, as it
 * compares the times of two pointer downs.
 */
#include "ui/components/modules/press_modules.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"
#include "ui/components/progress_component.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ButtonLongPressComponentModule);
JIGSAW_TYPE(DoublePressComponentModule);
JIGSAW_TYPE(NonInteractableButtonPressComponentModule);

void ButtonLongPressComponentModule::Describe(Fields<ButtonLongPressComponentModule>& fields) {
    fields("pressTime", &ButtonLongPressComponentModule::pressTime);
    fields("progressComponent", &ButtonLongPressComponentModule::progressComponent);
    fields("callbackMode", &ButtonLongPressComponentModule::callbackMode);
}

void ButtonLongPressComponentModule::ValidateEditor() {
    if (!progressComponent) return;
    progressComponent->hiddenByDefault = true;
    WindowObject::EditorParametersRegistry record(*this);
    record.holdHiddenByDefault = true;
    progressComponent->AddEditorParametersRegistry(record);
}

void ButtonLongPressComponentModule::OnInit() {
    // Without this an ordinary short click would still reach the button's listeners.
    if (!callbackMode) buttonComponent->button->OnClick.Clear();
}

void ButtonLongPressComponentModule::OnDeInit() {
    _whilePressed.Dispose();
    RemoveAllCallbacks();
}

void ButtonLongPressComponentModule::OnPointerDown(PointerEventData&) {
    _pressedAt = Time::Realtime();
    _whilePressed = OnFramePhase(FramePhase::LateUpdate, {this, &ButtonLongPressComponentModule::Step});
    if (!progressComponent) return;
    progressComponent->Show().Forget();
    progressComponent->SetNormalizedValue(0);
}

void ButtonLongPressComponentModule::OnPointerUp(PointerEventData& event) {
    if (progressComponent) progressComponent->Hide().Forget();
    _whilePressed.Dispose();
    // A canceled release never clicks, however long the press was.
    if (!callbackMode && !event.canceled && Time::Realtime() - _pressedAt >= pressTime)
        buttonComponent->RaiseClick();
}

void ButtonLongPressComponentModule::Step() {
    const double elapsed = Time::Realtime() - _pressedAt;
    // After 0.5 of 2 seconds this gives 0.25. Outside callback mode the step goes on until
    // release, so the value can pass 1.
    if (progressComponent) progressComponent->SetNormalizedValue(static_cast<float>(elapsed / pressTime));
    if (!callbackMode || elapsed <= pressTime) return;
    // Ends the stepping before the call, so one press fires the callback just once.
    _whilePressed.Dispose();
    _callback();
}

void DoublePressComponentModule::Describe(Fields<DoublePressComponentModule>& fields) {
    fields("pressTime", &DoublePressComponentModule::pressTime);
    fields("overrideSingleClick", &DoublePressComponentModule::overrideSingleClick);
}

void DoublePressComponentModule::OnInit() {
    _firstPressAt.reset();
    if (overrideSingleClick) buttonComponent->button->OnClick.Clear();
}

void DoublePressComponentModule::OnPointerDown(PointerEventData&) {
    const double now = Time::Realtime();
    // With a `pressTime` of 1, presses at 10.0 and 10.8 make a double. A second press at 11.5
    // comes too late and counts as a new first.
    if (!_firstPressAt || now - *_firstPressAt > pressTime) {
        _firstPressAt = now;
        return;
    }
    // Forgetting the first press makes a third quick one start a new pair.
    _firstPressAt.reset();
    if (overrideSingleClick) buttonComponent->RaiseClick();
    _callback();
}

void NonInteractableButtonPressComponentModule::OnPointerDown(PointerEventData&) {
    if (!buttonComponent->IsInteractable()) _onPointerDown();
}

}  // namespace jigsaw::inline ui
