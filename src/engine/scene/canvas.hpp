#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subscription.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

enum class CanvasRenderMode {
    /// Covers the screen, over every camera. Its world units are pixels.
    ScreenSpaceOverlay,
    /// Covers its camera's view. Without a camera it is an overlay.
    ScreenSpaceCamera,
    /// Lies where its rectangle says, and is seen through its camera.
    WorldSpace,
};

/// The layers that canvases sort into before their own order, bottom first, as the asset
/// "config/sorting_layers" lists them. Without that asset there is one, "Default".
struct SortingLayers {
    static void Describe(Fields<SortingLayers>& fields);

    std::vector<std::string> layers{"Default"};

    static const SortingLayers& Current();
    /// An empty name is "Default"; a name that is no layer counts as "Default" too, and is told once.
    int IndexOf(std::string_view name) const;
};

/// Makes its subtree visible. A root canvas, one with no canvas above it, sizes and places its own rectangle
/// to cover the screen, whatever is written to that rectangle. A nested one takes mode and camera from its
/// root, and draws in hierarchy order unless it overrides sorting. A disabled canvas hides its subtree.
class Canvas final : public Component {
public:
    Canvas() : Component(ComponentRole::Canvas) {}
    static void Describe(Fields<Canvas>& fields);

    /// The nearest canvas at or above `object`, enabled or not.
    static Canvas* Of(const SceneObject& object);

    /// Refills the list with the visible canvases that sort by themselves, bottom first: by camera depth with
    /// overlays last, then by sorting layer, then by sorting order. A walk down from one skips nested
    /// canvases that are disabled or `SortsItself`.
    static void InDrawOrder(std::vector<Canvas*>& canvases);

    /// Fits the root canvases to the screen and their cameras. It happens by itself before each layout.
    static void FitAll();

    int sortingOrder = 0;
    /// One of `SortingLayers`; empty for "Default".
    std::string sortingLayerName;
    bool overrideSorting = false;
    /// How far in front of its camera a screen-space canvas lies: beyond the camera's clipping planes it is
    /// not drawn.
    float planeDistance = 100;

    /// The graphics below a root canvas with this land on whole pixels even while they are scaled.
    bool pixelPerfect = false;
    /// As the root has it.
    bool PixelPerfect() const { return Root().pixelPerfect; }

    CanvasRenderMode RenderMode() const { return Root()._renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    /// The camera that it is seen through; null for an overlay.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    const Canvas& Root() const;
    bool IsRootCanvas() const { return &Root() == this; }
    bool SortsItself() const { return overrideSorting || IsRootCanvas(); }

    /// Pixels to a unit of the root canvas.
    float ScaleFactor() const;
    Matrix2D WorldToScreen() const;

private:
    friend class CanvasScaler;

    void OnAwake() override;
    void OnParentChanged() override { Fit(); }
    void OnDestroy() override;

    void Fit();
    bool IsVisible() const;

    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceCamera;
    Handle<Camera> _worldCamera;
};

/// The map from an object's own space to the screen, through the camera of its canvas.
Matrix2D LocalToScreen(const SceneObject& object);

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

enum class ScreenMatchMode {
    MatchWidthOrHeight,
    /// The canvas is never smaller than the reference.
    Expand,
    /// The canvas is never larger than the reference.
    Shrink,
};

enum class PhysicalUnit { Centimeters, Millimeters, Inches, Points, Picas };

/// How many pixels a canvas unit takes.
struct CanvasScaling {
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0;
    PhysicalUnit physicalUnit = PhysicalUnit::Points;
    // The sprite densities and units are kept with the rest, though sprites here are drawn at their size
    // in canvas units and nothing reads them.
    float defaultSpriteDPI = 96;
    float fallbackScreenDPI = 96;
    float referencePixelsPerUnit = 100;
    float dynamicPixelsPerUnit = 1;

    /// Constant pixel size at the scale factor 1: what a scaler holds until it is given other settings.
    static const CanvasScaling Default;

    static void Describe(Fields<CanvasScaling>& fields);

    float FactorFor(Vector2 screenSize, float dpi) const;
};

/// Scales the root canvas on its object, while enabled.
class CanvasScaler final : public Component {
public:
    static void Describe(Fields<CanvasScaler>& fields);

    const CanvasScaling& Scaling() const { return _scaling; }
    void SetScaling(const CanvasScaling& scaling);

private:
    void OnEnable() override { FitCanvas(); }
    void OnDisable() override { FitCanvas(); }
    void FitCanvas();

    CanvasScaling _scaling;
};

/// Fades its subtree, and decides whether it takes input. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    CanvasGroup() : Component(ComponentRole::CanvasGroup) {}
    static void Describe(Fields<CanvasGroup>& fields);

    float alpha = 1;
    /// Off, the controls below do not answer.
    bool interactable = true;
    /// Off, pointers pass through the subtree.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups at and above an object make of it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;

        /// For a walk down the tree: the effect on `object`, this being the one on its parent.
        Effect Entering(const SceneObject& object) const;
    };
    static Effect EffectOn(const SceneObject& object);
};

/// Keeps its rectangle on the screen's safe area. Its parent must cover the screen.
class SafeAreaFitter final : public Component {
private:
    void OnAwake() override;
    void OnEnable() override { Fit(); }
    void Fit();

    Subscription _screenChanged;
};

/// The placement that covers the safe area, in a parent that covers the screen.
Placement SafeAreaPlacement();

}  // namespace jigsaw::inline engine
