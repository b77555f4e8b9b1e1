/*
 * Runs a window's transitions and keeps the window system, the focus state and the work camera in
 * step with them. `SetInitialParameters` settles the layer, then the depths and camera that depend
 * on it. Show and hide go through `WindowObject`, and the internal hooks here report their stages
 * to `WindowSystem`. A hide that nothing has overtaken ends by handing the window back, after
 * which `Show` does nothing.
 */
#include "ui/windows/core/window_base.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/camera.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

// Replaces the caller's own values: a `delayFrame` of 10 becomes 2, and `ignoreTouch` false
// becomes true. The other settings pass through.
TransitionParameters OfAWindow(const TransitionParameters& parameters) {
    return parameters.ReplaceIgnoreTouch(true).ReplaceDelayFrame(WindowBase::TransitionDelayFrames);
}

}  // namespace

void WindowPreferences::Describe(Fields<WindowPreferences>& fields) {
    fields(
        "layer", [](const WindowPreferences& preferences) { return preferences.layer.value; },
        [](WindowPreferences& preferences, int layer) { preferences.layer = layer; });
    fields("singleInstance", &WindowPreferences::singleInstance);
    fields("addInHistory", &WindowPreferences::addInHistory);
    fields("takeFocus", &WindowPreferences::takeFocus);
    fields("dontDestroy", &WindowPreferences::dontDestroy);
    fields("renderMode", &WindowPreferences::renderMode);
    fields("cameraMode", &WindowPreferences::cameraMode);
    fields("showInSequence", &WindowPreferences::showInSequence);
    fields("showInSequenceEvent", &WindowPreferences::showInSequenceEvent);
    fields("fullCoverage", &WindowPreferences::fullCoverage);
}

JIGSAW_TYPE(WindowBase);

void WindowBase::Describe(Fields<WindowBase>& fields) {
    fields.Base<WindowObject>();
    fields("overlayWindow", &WindowBase::overlayWindow);
    fields("preferences", &WindowBase::preferences);
    fields("workCamera", &WindowBase::workCamera);
    fields("modules", &WindowBase::modules);
}

// An assigned camera is kept; otherwise one is looked for in the template, and a new one is added
// as a last resort. `ApplyDepth` and `ApplyCamera` use `workCamera` without a null check and so
// rely on this.
void WindowBase::ValidateEditor() {
    WindowObject::ValidateEditor();
    if (!workCamera) workCamera = Object().GetComponentInChildren<Camera>(Search::All);
    if (!workCamera) workCamera = &Object().AddComponent<Camera>();
}

Task<> WindowBase::Show(TransitionParameters parameters) {
    return _isHandedBack ? Task<>() : WindowObject::Show(OfAWindow(parameters));
}

Task<> WindowBase::Hide(TransitionParameters parameters) {
    if (!CanHide()) co_return;
    // The number this hide will have once the base has counted it. If the count is 4, the hide is
    // 5; a show that overtakes it makes the count 6, the comparison below fails, and the reopened
    // window is not handed back.
    const int transition = TransitionCount() + 1;
    co_await WindowObject::Hide(OfAWindow(parameters));
    if (transition == TransitionCount()) WindowSystem::Require().HandBack(*this);
}

Task<> WindowBase::LoadAsync(InitialParameters parameters) {
    return modules.LoadAsync(parameters, *this);
}

// Undoes the `RemoveWindow` of a hide that this show has overtaken, and turns drawing on again
// before the focus is dealt with.
void WindowBase::OnShowBeginInternal() {
    WindowSystem::Require().ReopenWindow(*this);
    TurnOnRender();
    WindowSystem::SendFocusOnShowBegin(*this);
}

void WindowBase::OnShowEndInternal() {
    WindowSystem::SendFullCoverageOnShowEnd(*this);
}

// The window leaves the system's list here, at the start of the hide, while the object itself is
// handed back after the end. Coverage and focus are settled before the removal.
void WindowBase::OnHideBeginInternal() {
    WindowSystem::SendFullCoverageOnHideBegin(*this);
    WindowSystem::SendFocusOnHideBegin(*this);
    WindowSystem::Require().RemoveWindow(*this);
}

// Overrides are written into `preferences` itself, so they stay in force for later calls such as
// `SetAsOrthographic`. They must come before `ApplyDepth`, which reads the layer.
void WindowBase::SetInitialParameters(const InitialParameters& parameters) {
    if (parameters.overrideLayer) preferences.layer = parameters.layer;
    if (parameters.overrideSingleInstance) preferences.singleInstance = parameters.singleInstance;
    ApplyDepth();
    ApplyCamera();
}

// The three depths are asked for anew on each call, all from the same layer, so a change of
// `preferences.layer` takes effect only when this runs again.
void WindowBase::ApplyDepth() {
    _currentDepth = WindowSystem::GetNextDepth(preferences.layer);
    _currentCanvasDepth = WindowSystem::GetNextCanvasDepth(preferences.layer);
    _currentZDepth = WindowSystem::GetNextZDepth(preferences.layer);
    workCamera->depth = _currentDepth;
}

void WindowBase::ApplyCamera() {
    const WindowSystemSettings::CameraSettings& settings = WindowSystem::GetSettings().camera;
    WindowCameraMode mode = preferences.cameraMode;
    // Settles `UseSettings` first, so the switch below meets one of the three concrete modes; its
    // `UseSettings` label merely completes the enum.
    if (mode == WindowCameraMode::UseSettings)
        mode = settings.orthographicDefault ? WindowCameraMode::Orthographic : WindowCameraMode::Perspective;
    switch (mode) {
        case WindowCameraMode::UseCameraSettings: return;
        case WindowCameraMode::Perspective:
            workCamera->SetFieldOfView(settings.perspectiveSize);
            workCamera->SetClipPlanes(settings.perspectiveNearClippingPlane,
                                      settings.perspectiveFarClippingPlane);
            workCamera->SetOrthographic(false);
            return;
        case WindowCameraMode::Orthographic:
        case WindowCameraMode::UseSettings: break;
    }
    workCamera->SetOrthographicSize(settings.orthographicSize);
    workCamera->SetClipPlanes(settings.orthographicNearClippingPlane, settings.orthographicFarClippingPlane);
    workCamera->SetOrthographic(true);
    // An overlay canvas is drawn without a camera, so the work camera is switched off, as
    // `TurnOnRender` does too.
    if (GetRenderMode() == CanvasRenderMode::ScreenSpaceOverlay) workCamera->SetEnabled(false);
}

void WindowBase::SetAsOrthographic() {
    // The mode is stored before applying because `ApplyCamera` reads it from there; a later
    // `ApplyCamera` then keeps the projection.
    preferences.cameraMode = WindowCameraMode::Orthographic;
    ApplyCamera();
}

void WindowBase::SetAsPerspective() {
    preferences.cameraMode = WindowCameraMode::Perspective;
    ApplyCamera();
}

CanvasRenderMode WindowBase::GetRenderMode() const {
    switch (preferences.renderMode) {
        case WindowRenderMode::ScreenSpaceOverlay: return CanvasRenderMode::ScreenSpaceOverlay;
        case WindowRenderMode::ScreenSpaceCamera: return CanvasRenderMode::ScreenSpaceCamera;
        case WindowRenderMode::WorldSpace: return CanvasRenderMode::WorldSpace;
        case WindowRenderMode::UseSettings: break;
    }
    return WindowSystem::GetSettings().canvas.renderMode;
}

// Sends the notice on a change of state only, so a second call in a row is silent. The state is
// stored before the send, so a handler that asks for it, or calls back in, already finds
// `Focused`.
void WindowBase::DoFocusTookInternal() {
    if (std::exchange(_focusState, FocusState::Focused) != FocusState::Focused) DoSendFocusTook();
}

// A window still at `None` differs from `Unfocused` too, so it gets one lost notice even if it
// never had the focus.
void WindowBase::DoFocusLostInternal() {
    if (std::exchange(_focusState, FocusState::Unfocused) != FocusState::Unfocused) DoSendFocusLost();
}

void WindowBase::TurnOffRender() {
    WindowObject::TurnOffRender();
    if (workCamera) workCamera->SetEnabled(false);
}

void WindowBase::TurnOnRender() {
    WindowObject::TurnOnRender();
    if (workCamera) workCamera->SetEnabled(GetRenderMode() != CanvasRenderMode::ScreenSpaceOverlay);
}

// `TurnOffRender` disables the camera without hiding the window, which is why the camera is asked
// as well. A window with no camera is judged by `IsVisible` alone.
bool WindowBase::IsVisibleWithRenderers() const {
    return IsVisible() && (!workCamera || workCamera->Enabled());
}

std::vector<std::string> WindowBase::InspectedIds() const {
    return {KeyWindow, GetTag()};
}

}  // namespace jigsaw::inline ui
