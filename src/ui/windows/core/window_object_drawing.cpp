/*
 * Carries a window object's shown or hidden state over to what is drawn, and orders its canvas and
 * places its transform. SetVisible and SetInvisible record the state in _isActiveSelf, then apply
 * it in the way ResolveRenderBehaviour picks: by switching the scene object, or by culling the
 * items in canvasRenderers. IsActive joins that flag with those of the objects above through
 * rootObject. TurnOffRender and TurnOnRender leave this state alone and switch only canvases.
 */
#include "engine/reflect/fields.hpp"
#include "engine/render/graphic.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

void WindowObject::RenderItem::Describe(Fields<RenderItem>& fields) {
    fields("canvasRenderer", &RenderItem::canvasRenderer);
    fields("graphics", &RenderItem::graphics);
    fields("rectMask", &RenderItem::rectMask);
}

void WindowObject::RenderItem::SetCull(bool state) const {
    // A live graphic takes precedence, and the mask is touched only when there is none. Alpha
    // becomes exactly 0 or 1, so a value in between does not survive a cull and its undoing.
    if (Graphic* renderer = canvasRenderer.Get()) {
        renderer->alpha = state ? 0.0f : 1.0f;
        renderer->culled = state;
    } else if (RectMask* mask = rectMask.Get()) {
        mask->SetEnabled(!state);
    }
}

std::size_t WindowObject::RenderItem::GetHashCode() const {
    const auto code = [](const auto& handle) { return std::hash<const void*>()(handle.Get()); };
    return ((code(canvasRenderer) * 397) ^ code(graphics)) * 397 ^ code(rectMask);
}

WindowObject::EditorParametersRegistry::EditorParametersRegistry(WindowComponentModule& module)
    : holder(module.windowComponent), moduleHolder(&module) {}

IHolder* WindowObject::EditorParametersRegistry::GetHolder() const {
    if (WindowObject* object = holder.Get()) return object;
    return moduleHolder.Get();
}

std::string WindowObject::EditorParametersRegistry::GetHolderName() const {
    if (const WindowComponentModule* module = moduleHolder.Get(); module && module->windowComponent)
        return module->windowComponent->Object().Name();
    return holder ? holder->Object().Name() : std::string();
}

bool WindowObject::EditorParametersRegistry::IsEquals(const EditorParametersRegistry& other) const {
    // moduleHolder is left out, so the records of two modules on one window component count as the
    // same when their flags match, and AddEditorParametersRegistry keeps only the first.
    return holder == other.holder && holdHiddenByDefault == other.holdHiddenByDefault &&
           holdAllowRegisterInRoot == other.holdAllowRegisterInRoot;
}

std::optional<RenderBehaviour> WindowObject::ResolveRenderBehaviour() const {
    // The object's own choice comes before the shared settings. The cast needs both enums to give
    // a behaviour the same value.
    if (renderBehaviourOnHidden != RenderBehaviourSettings::UseSettings)
        return static_cast<RenderBehaviour>(renderBehaviourOnHidden);
    if (!WindowSystem::HasInstance()) return std::nullopt;
    return WindowSystem::GetSettings().components.renderBehaviourOnHidden;
}

void WindowObject::SetVisible() {
    _isActiveSelf = true;
    // Under a hidden ancestor only the flag is kept and nothing is drawn yet. An empty behaviour
    // equals neither case below, so without settings this also ends with the flag.
    if (!IsActive()) return;
    const std::optional<RenderBehaviour> behaviour = ResolveRenderBehaviour();
    if (behaviour == RenderBehaviour::HideSceneObject) Object().SetActive(true);
    if (behaviour == RenderBehaviour::TurnOffRenderers) {
        for (const RenderItem& item : canvasRenderers) item.SetCull(false);
    }
}

void WindowObject::SetInvisible() {
    if (!IsAlive() || !Object().IsAlive()) return;
    _isActiveSelf = false;
    // Without settings nothing says what to do, and being seen while hidden is the worse mistake.
    const RenderBehaviour behaviour = ResolveRenderBehaviour().value_or(RenderBehaviour::TurnOffRenderers);
    if (behaviour == RenderBehaviour::HideSceneObject) Object().SetActive(false);
    if (behaviour == RenderBehaviour::TurnOffRenderers) {
        for (const RenderItem& item : canvasRenderers) item.SetCull(true);
    }
}

void WindowObject::SetVisibleHierarchy() {
    // The parent goes first, because a child's SetVisible asks IsActive, which reads the parent's
    // flag.
    SetVisible();
    ForEachSubObject([](WindowObject& child) { child.SetVisible(); });
}

void WindowObject::SetInvisibleHierarchy() {
    SetInvisible();
    ForEachSubObject([](WindowObject& child) { child.SetInvisible(); });
}

bool WindowObject::IsActive() const {
    return _isActiveSelf && (!rootObject || rootObject->IsActive());
}

void WindowObject::TurnOffRender() {
    if (Canvas* canvas = ObjectCanvas()) canvas->SetEnabled(false);
    ForEachSubObject([](WindowObject& child) { child.TurnOffRender(); });
}

void WindowObject::TurnOnRender() {
    if (Canvas* canvas = ObjectCanvas()) canvas->SetEnabled(true);
    ForEachSubObject([](WindowObject& child) { child.TurnOnRender(); });
}

void WindowObject::SetSortingOrderDelta(int delta) {
    if (_window) OrderCanvasAbove(_window->GetCanvas(), delta);
}

void WindowObject::OrderCanvasAbove(const Canvas* base, int delta) {
    Canvas* canvas = ObjectCanvas();
    // A canvas that is its own base is skipped, or each call would raise it by delta again.
    // Otherwise a base at order 10 and a delta of 5 give 15.
    if (!canvas || !base || canvas == base) return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = base->sortingOrder + delta;
    canvas->sortingLayerName = base->sortingLayerName;
}

void WindowObject::SetTransformFullRect() {
    // Starting from the current placement keeps the fields that are not assigned below. Anchors at
    // 0 and 1 with no size delta or offset stretch the rectangle over its whole parent.
    Placement placement = Transform().GetPlacement();
    placement.scale = {1, 1};
    placement.anchorMin = {0, 0};
    placement.anchorMax = {1, 1};
    placement.sizeDelta = {0, 0};
    placement.anchoredPosition = {0, 0};
    Transform().SetPlacement(placement);
}

void WindowObject::SetTransformAs(const RectTransform& rt) {
    Placement placement = Transform().GetPlacement();
    const Placement& source = rt.GetPlacement();
    placement.scale = source.scale;
    placement.anchorMin = source.anchorMin;
    placement.anchorMax = source.anchorMax;
    placement.sizeDelta = source.sizeDelta;
    placement.anchoredPosition = source.anchoredPosition;
    Transform().SetPlacement(placement);
}

}  // namespace jigsaw::inline ui
