#include "engine/render/graphic.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Down to the next window objects, which see to their own.
void SetCulled(const SceneObject& object, bool culled) {
    if (Component* mask = object.WithRole(ComponentRole::Clip)) mask->SetEnabled(!culled);
    if (auto* graphic = static_cast<Graphic*>(object.WithRole(ComponentRole::Graphic)))
        graphic->culled = culled;
    for (const SceneObject* child : object.Children()) {
        if (!child->GetComponent<WindowObject>()) SetCulled(*child, culled);
    }
}

}  // namespace

void WindowObject::SetVisible() {
    _isActiveSelf = true;
    if (IsActive()) ApplyVisibility(true);
}

void WindowObject::SetInvisible() {
    _isActiveSelf = false;
    if (IsAlive()) ApplyVisibility(false);
}

void WindowObject::ApplyVisibility(bool visible) {
    RenderBehaviour behaviour = renderBehaviourOnHidden;
    if (behaviour == RenderBehaviour::UseSettings)
        behaviour = WindowSystem::GetSettings().components.renderBehaviourOnHidden;

    if (behaviour == RenderBehaviour::HideSceneObject) Object().SetActive(visible);
    if (behaviour == RenderBehaviour::TurnOffRenderers) SetCulled(Object(), !visible);
}

void WindowObject::SetVisibleHierarchy() {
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

Canvas* WindowObject::ObjectCanvas() const {
    return static_cast<Canvas*>(Object().WithRole(ComponentRole::Canvas));
}

void WindowObject::SetSortingOrderDelta(int delta) {
    if (_window) OrderCanvasAbove(_window->GetCanvas(), delta);
}

void WindowObject::OrderCanvasAbove(const Canvas* base, int delta) {
    Canvas* canvas = ObjectCanvas();
    if (!canvas || !base || canvas == base) return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = base->sortingOrder + delta;
}

void WindowObject::SetTransformFullRect() {
    Placement placement = Placement::Fill();
    placement.pivot = Transform().Pivot();
    placement.rotation = Transform().LocalRotation();
    Transform().SetPlacement(placement);
}

void WindowObject::SetTransformAs(const RectTransform& other) {
    Placement placement = other.GetPlacement();
    placement.pivot = Transform().Pivot();
    placement.rotation = Transform().LocalRotation();
    Transform().SetPlacement(placement);
}

}  // namespace jigsaw::inline ui
