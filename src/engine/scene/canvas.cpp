/*
 * Fits canvases to the screen, ranks them for drawing, and works out how groups and the safe area
 * affect objects. Canvases enter a list kept per engine when they wake, and FitAll and InDrawOrder
 * go through it. Camera and scaling come from the outermost canvas, which nested ones reach
 * through Root. Fit turns both into a pose that drives the transform, so it has to run again when
 * either changes; the setters here do that after storing their value.
 */
#include "engine/scene/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

/// Those that have woken, oldest first.
struct Canvases {
    std::vector<Canvas*> all;
};

Canvas* OwnCanvas(const SceneObject& object) {
    return static_cast<Canvas*>(object.WithRole(ComponentRole::Canvas));
}

float UnitsPerInch(PhysicalUnit unit) {
    switch (unit) {
        case PhysicalUnit::Centimeters: return 2.54f;
        case PhysicalUnit::Millimeters: return 25.4f;
        case PhysicalUnit::Points: return 72;
        case PhysicalUnit::Picas: return 6;
        case PhysicalUnit::Inches: break;
    }
    return 1;
}

}  // namespace

JIGSAW_TYPE(SortingLayers);
JIGSAW_TYPE(Canvas);
JIGSAW_TYPE(CanvasScaler);
JIGSAW_TYPE(CanvasGroup);
JIGSAW_TYPE(SafeAreaFitter);

void SortingLayers::Describe(Fields<SortingLayers>& fields) {
    fields("layers", &SortingLayers::layers);
}

const SortingLayers& SortingLayers::Current() {
    // Loaded on first use and kept. If the asset cannot be had, a default object takes its place,
    // so callers get a valid reference either way.
    auto& loaded = EngineLocal<std::shared_ptr<const SortingLayers>>();
    if (!loaded) loaded = Assets::TryLoad<const SortingLayers>("config/sorting_layers");
    if (!loaded) loaded = std::make_shared<const SortingLayers>();
    return *loaded;
}

// With the layers Background, Default and Top, "Top" gives 2 and an empty name gives 1. An
// unlisted name also gives 1, with a warning the first time that name turns up. Where "Default" is
// not listed either, the result is 0, the same as the first layer.
int SortingLayers::IndexOf(std::string_view name) const {
    const auto at = [this](std::string_view wanted) { return std::ranges::find(layers, wanted); };
    auto found = at(name.empty() ? "Default" : name);
    if (found == layers.end() && !name.empty()) {
        if (Log::IsFirstOf("sorting layer " + std::string(name)))
            Log::Warning(
                "A canvas names a sorting layer that config/sorting_layers does not list, and is drawn "
                "in the default one");
        found = at("Default");
    }
    return found == layers.end() ? 0 : static_cast<int>(found - layers.begin());
}

void Canvas::Describe(Fields<Canvas>& fields) {
    fields("renderMode", &Canvas::_renderMode);
    fields("worldCamera", &Canvas::_worldCamera);
    fields("sortingOrder", &Canvas::sortingOrder);
    fields("sortingLayerName", &Canvas::sortingLayerName);
    fields("overrideSorting", &Canvas::overrideSorting);
    fields("planeDistance", &Canvas::planeDistance);
    fields("pixelPerfect", &Canvas::pixelPerfect);
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (Canvas* canvas = OwnCanvas(*above)) return canvas;
    }
    return nullptr;
}

void Canvas::InDrawOrder(std::vector<Canvas*>& canvases) {
    const SortingLayers& layers = SortingLayers::Current();
    const auto rank = [&layers](const Canvas* canvas) {
        const Camera* camera = canvas->WorldCamera();
        // Compared from left to right: camera depth first, then layer, then order. Infinity puts
        // canvases without a camera after those with one of finite depth.
        return std::tuple(camera ? camera->depth : Infinity, layers.IndexOf(canvas->sortingLayerName),
                          canvas->sortingOrder);
    };
    canvases.clear();
    for (Canvas* canvas : EngineLocal<Canvases>().all) {
        if (!canvas->IsVisible() || !canvas->SortsItself()) continue;
        // `upper_bound` inserts after canvases of equal rank, so ties keep the order in which they
        // woke.
        canvases.insert(std::ranges::upper_bound(canvases, rank(canvas), {}, rank), canvas);
    }
}

void Canvas::FitAll() {
    const std::vector<Canvas*>& all = EngineLocal<Canvases>().all;
    // Going by index, with the size read anew at each step, stays valid if the list grows during a
    // Fit, where iterators would not.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->Fit();
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    _renderMode = mode;
    Fit();
}

// The root's mode and camera count, so those set on a nested canvas have no effect here. An
// overlay gives null even if a camera is assigned.
Camera* Canvas::WorldCamera() const {
    const Canvas& root = Root();
    return root._renderMode == CanvasRenderMode::ScreenSpaceOverlay ? nullptr : root._worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    Fit();
}

const Canvas& Canvas::Root() const {
    const Canvas* above = Object().Parent() ? Of(*Object().Parent()) : nullptr;
    return above ? above->Root() : *this;
}

// A scaler on a nested canvas is not consulted; a missing or disabled one on the root means a
// factor of 1.
float Canvas::ScaleFactor() const {
    const auto* scaler = Root().Object().GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->Scaling().FactorFor(Screen::Size(), Screen::Dpi()) : 1;
}

Matrix2D Canvas::WorldToScreen() const {
    const Camera* camera = WorldCamera();
    // A world-space canvas too is taken to lie at the plane distance: the flat transforms keep no depth.
    return camera ? camera->WorldToScreen(Root().planeDistance) : Matrix2D{};
}

void Canvas::OnAwake() {
    EngineLocal<Canvases>().all.push_back(this);
    Fit();
}

void Canvas::OnDestroy() {
    // The list may no longer exist at this point, hence the lookup that can give null.
    if (auto* canvases = FindEngineLocal<Canvases>()) std::erase(canvases->all, this);
    if (Object().ActiveInHierarchy()) Transform().SetDrive(std::nullopt);
}

void Canvas::Fit() {
    // World-space and nested canvases keep their own placement, so any earlier drive is released.
    if (_renderMode == CanvasRenderMode::WorldSpace || !IsRootCanvas()) {
        Transform().SetDrive(std::nullopt);
        return;
    }
    const float factor = ScaleFactor();
    const Vector2 screen = Screen::Size();
    // Dividing the size by the factor and scaling by it again makes the canvas cover the screen
    // exactly. At 1600 by 1200 with a factor of 2 it is 800 by 600 units, centred at (800, 600)
    // and scaled by 2. Through a camera of orthographic size 5, the scale becomes 2 * 10 / 1200,
    // so the 600 units span the view's height of 10.
    RectTransform::Pose pose{.size = screen / factor, .position = screen / 2, .scale = Vector2::One * factor};
    if (const Camera* camera = WorldCamera()) {
        pose.position = camera->Transform().WorldPosition();
        pose.rotation = camera->Transform().WorldRotation();
        pose.scale *= camera->UnitsPerPixel(planeDistance);
    }
    Transform().SetDrive(pose);
}

bool Canvas::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    // Each canvas on the way up must be active, and the outermost one goes on to judge by the
    // camera.
    if (const Canvas* above = Object().Parent() ? Of(*Object().Parent()) : nullptr) return above->IsVisible();
    const Camera* camera = WorldCamera();
    if (!camera) return true;
    // A world-space canvas has its own depth, which the flat transforms do not keep.
    return camera->IsActiveAndEnabled() &&
           (_renderMode == CanvasRenderMode::WorldSpace || camera->IsWithinClipPlanes(planeDistance));
}

Matrix2D LocalToScreen(const SceneObject& object) {
    const Canvas* canvas = Canvas::Of(object);
    const Matrix2D& toWorld = object.Transform().LocalToWorld();
    return canvas ? canvas->WorldToScreen() * toWorld : toWorld;
}

// With these values FactorFor returns 1, as a constant pixel size takes `scaleFactor` unchanged.
const CanvasScaling CanvasScaling::Default{
    .uiScaleMode = CanvasScaleMode::ConstantPixelSize,
    .scaleFactor = 1,
    .referenceResolution = {800, 600},
    .screenMatchMode = ScreenMatchMode::MatchWidthOrHeight,
    .matchWidthOrHeight = 0,
    .physicalUnit = PhysicalUnit::Points,
    .defaultSpriteDPI = 96,
    .fallbackScreenDPI = 96,
    .referencePixelsPerUnit = 100,
    .dynamicPixelsPerUnit = 1,
};

void CanvasScaling::Describe(Fields<CanvasScaling>& fields) {
    fields("uiScaleMode", &CanvasScaling::uiScaleMode);
    fields("scaleFactor", &CanvasScaling::scaleFactor);
    fields("referenceResolution", &CanvasScaling::referenceResolution);
    fields("screenMatchMode", &CanvasScaling::screenMatchMode);
    fields("matchWidthOrHeight", &CanvasScaling::matchWidthOrHeight);
    fields("physicalUnit", &CanvasScaling::physicalUnit);
    fields("defaultSpriteDPI", &CanvasScaling::defaultSpriteDPI);
    fields("fallbackScreenDPI", &CanvasScaling::fallbackScreenDPI);
    fields("referencePixelsPerUnit", &CanvasScaling::referencePixelsPerUnit);
    fields("dynamicPixelsPerUnit", &CanvasScaling::dynamicPixelsPerUnit);
}

float CanvasScaling::FactorFor(Vector2 screenSize, float dpi) const {
    float factor = scaleFactor;
    if (uiScaleMode == CanvasScaleMode::ConstantPhysicalSize) {
        // A density of 0 or less counts as unknown and gives way to the fallback. At 96 dots per
        // inch, points give 96 / 72, about 1.33 pixels each.
        factor = (dpi > 0 ? dpi : fallbackScreenDPI) / UnitsPerInch(physicalUnit);
    } else if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        // For a 1600 by 600 screen and a reference of 800 by 600 the ratios are 2 and 1: Expand
        // gives 1, Shrink gives 2, and matching at 0.5 gives about 1.41. The reference is raised
        // to at least 1 a side to avoid dividing by zero.
        const Vector2 ratio = screenSize / Max(referenceResolution, Vector2::One);
        switch (screenMatchMode) {
            case ScreenMatchMode::Expand: factor = std::min(ratio.x, ratio.y); break;
            case ScreenMatchMode::Shrink: factor = std::max(ratio.x, ratio.y); break;
            case ScreenMatchMode::MatchWidthOrHeight:
                // A geometric mean, so that half the width and twice the height cancel out.
                factor = std::pow(ratio.x, 1 - matchWidthOrHeight) * std::pow(ratio.y, matchWidthOrHeight);
                break;
        }
    }
    // Canvas::Fit divides by the result, so zero, negative and NaN factors are replaced by 1.
    return factor > 0 ? factor : 1;
}

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
    fields("scaling", &CanvasScaler::_scaling);
}

void CanvasScaler::SetScaling(const CanvasScaling& scaling) {
    _scaling = scaling;
    FitCanvas();
}

void CanvasScaler::FitCanvas() {
    // Does nothing when the object has no canvas of its own.
    if (Canvas* canvas = OwnCanvas(Object())) canvas->Fit();
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields("alpha", &CanvasGroup::alpha);
    fields("interactable", &CanvasGroup::interactable);
    fields("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    fields("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Takes the effect from above one step down. Alphas multiply, so 0.5 inside 0.5 gives 0.25, and a
// flag turned off above stays off. A group that ignores its parents starts again from a default
// Effect; a missing or disabled group changes nothing.
CanvasGroup::Effect CanvasGroup::Effect::Entering(const SceneObject& object) const {
    const auto* group = static_cast<const CanvasGroup*>(object.WithRole(ComponentRole::CanvasGroup));
    if (!group || !group->Enabled()) return *this;
    const Effect above = group->ignoreParentGroups ? Effect{} : *this;
    return {above.alpha * Clamp01(group->alpha), above.interactable && group->interactable,
            above.blocksRaycasts && group->blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    // Recurses to the topmost object first and applies groups on the way back down, so the cost
    // grows with depth.
    return (object.Parent() ? EffectOn(*object.Parent()) : Effect{}).Entering(object);
}

void SafeAreaFitter::OnAwake() {
    _screenChanged = Screen::OnChanged().Subscribe({this, &SafeAreaFitter::Fit});
}

void SafeAreaFitter::Fit() {
    if (IsActiveAndEnabled()) Transform().SetPlacement(SafeAreaPlacement());
}

Placement SafeAreaPlacement() {
    const Rect area = Screen::SafeArea();
    // Anchors are fractions of the screen. On 1000 by 2000 pixels, a safe area from (0, 100) to
    // (1000, 1900) gives (0, 0.05) and (1, 0.95), and the zero `sizeDelta` adds nothing to the
    // span between them.
    return {.anchorMin = area.Min() / Screen::Size(), .anchorMax = area.Max() / Screen::Size(), .sizeDelta{}};
}

}  // namespace jigsaw::inline engine
