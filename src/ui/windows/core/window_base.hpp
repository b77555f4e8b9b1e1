#pragma once

#include <string>

#include "ui/windows/core/layout_preferences.hpp"
#include "ui/windows/core/window_modules.hpp"
#include "ui/windows/core/window_object.hpp"

namespace jigsaw::inline engine {
class Camera;
}

namespace jigsaw::inline ui {

/// Only a `Default` window is ended by `HideAll`.
enum class DontDestroy { Ever = -1, Default = 0, OnHideAll = 1 };
enum class WindowRenderMode { UseSettings, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
/// `UseSettings` follows the settings' `orthographicDefault`; `UseCameraSettings` keeps the template's
/// camera.
enum class WindowCameraMode { UseSettings, Orthographic, Perspective, UseCameraSettings };
enum class SequenceEvent { OnHideBegin, OnHideEnd };
enum class FocusState { None, Focused, Unfocused };

struct WindowPreferences {
    static void Describe(Fields<WindowPreferences>& fields);

    WindowLayer layer;
    /// A show while one is open gives that one.
    bool singleInstance = false;
    bool addInHistory = false;
    bool takeFocus = true;
    DontDestroy dontDestroy = DontDestroy::Default;
    WindowRenderMode renderMode = WindowRenderMode::UseSettings;
    WindowCameraMode cameraMode = WindowCameraMode::UseSettings;
    /// A show waits until the earlier windows of the template have begun, or finished, hiding.
    bool showInSequence = false;
    SequenceEvent showInSequenceEvent = SequenceEvent::OnHideBegin;
    /// While it is shown, the windows beneath it are not drawn.
    bool fullCoverage = false;
};

/// A screen or a dialog. `WindowSystem::Show` makes it, and the end of its own `Hide` hands it back to the
/// pools: keep a `Handle`, and its `WindowId` if it is pooled.
class WindowBase : public WindowObject, public ICanvasWindowObject {
public:
    /// Its transitions start this late, so that the frames that build it do not eat into them.
    static constexpr int TransitionDelayFrames = 2;

    static void Describe(Fields<WindowBase>& fields);

    /// Navigation may leave it out of its queries and of its hide-all.
    bool overlayWindow = false;
    WindowPreferences preferences;
    /// Derived: the one within its template, or else a new one.
    Handle<Camera> workCamera;
    WindowModules modules;

    std::string KeyWindow;
    /// Its window id, as `WindowId`; a window from a pool gets a new one.
    int identifier = 0;

    /// These take every object along, also those that code has shown or hidden. A show that overtakes a hide
    /// opens the window again; after the hide's end it does nothing.
    Task<> Show(TransitionParameters parameters = {}) override;
    Task<> Hide(TransitionParameters parameters = {}) override;

    virtual Task<> LoadAsync(InitialParameters parameters);
    /// In place of the callback of a show that was given none.
    virtual void OnEmptyPass() {}
    virtual void OnParametersPass() {}

    void SetInitialParameters(const InitialParameters& parameters);
    /// Puts it on top of its layer.
    void ApplyDepth();
    /// Gives the work camera the settings' projection, size or field of view, and clipping planes, unless the
    /// window keeps its own camera.
    void ApplyCamera();
    void SetAsOrthographic();
    void SetAsPerspective();

    float GetDepth() const { return _currentDepth; }
    float GetZDepth() const { return _currentZDepth; }
    int GetCanvasDepth() const override { return _currentCanvasDepth; }
    int GetCanvasOrder() const override { return 0; }
    Canvas* GetCanvas() const override { return nullptr; }
    CanvasRenderMode GetRenderMode() const;
    virtual WindowLayoutPreferences GetCurrentLayoutPreferences() const { return {}; }

    FocusState GetFocusState() const { return _focusState; }
    void DoFocusTookInternal();
    void DoFocusLostInternal();

    void TurnOffRender() override;
    void TurnOnRender() override;
    /// Visible, and drawn by its camera: not beneath a window of full coverage.
    bool IsVisibleWithRenderers() const;

    std::vector<std::string> InspectedIds() const override;

protected:
    void ValidateEditor() override;
    void OnDeInitInternal() override { modules.Unload(); }
    void OnShowBeginInternal() override;
    void OnShowEndInternal() override;
    void OnHideBeginInternal() override;

private:
    friend class WindowSystem;

    float _currentDepth = 0;
    float _currentZDepth = 0;
    int _currentCanvasDepth = 0;
    FocusState _focusState = FocusState::None;
    bool _isHandedBack = false;
};

}  // namespace jigsaw::inline ui
