#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/layouts.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"

namespace jigsaw::inline ui {
namespace {

void CollectNearestBelow(const SceneObject& object, std::vector<WindowObject*>& found) {
    for (const SceneObject* child : object.Children()) {
        if (auto* outermost = child->GetComponent<WindowObject>()) {
            found.push_back(outermost);
        } else {
            CollectNearestBelow(*child, found);
        }
    }
}

std::vector<WindowObject*> NearestBelow(const WindowObject& parent) {
    const std::vector<WindowObject*> onNode = parent.Object().GetComponents<WindowObject>();
    if (const auto next = std::ranges::find(onNode, &parent) + 1; next != onNode.end()) return {*next};

    std::vector<WindowObject*> found;
    CollectNearestBelow(parent.Object(), found);
    return found;
}

}  // namespace

void WindowObject::OnValidate() {
    DirtyHelper dirty(this);
    CollectSubObjects(dirty);
    ValidateEditor();
    // A validation may add a neighbour, or keep a sub-object out of the list.
    CollectSubObjects(dirty);
    dirty.Apply();
}

void WindowObject::CollectSubObjects(DirtyHelper& dirty) {
    std::vector<Handle<WindowObject>> collected;
    for (WindowObject* child : NearestBelow(*this)) {
        dirty.SetObj(child->rootObject, this);
        dirty.Set(child->isObjectRoot, false);
        if (child->allowRegisterInRoot) collected.emplace_back(child);
    }
    if (autoRegisterSubObjects) dirty.SetObj(subObjects, std::move(collected));
}

WindowObject& WindowObject::Outermost() const {
    return Object().RequireComponent<WindowObject>();
}

WindowObject* WindowObject::SubObjectAt(std::size_t index) {
    while (index < subObjects.size()) {
        if (!DropIfDead(index)) return subObjects[index].Get();
    }
    return nullptr;
}

bool WindowObject::DropIfDead(std::size_t index) {
    if (subObjects[index]) return false;
    // The sub-objects of a destroyed object have died with it, which is no fault.
    if (IsAlive()) {
        Log::Error(fmt::format("Null subObject encountered on window [{}], object [{}], index [{}] at {}",
                               _window ? _window->Object().Name() : "Null", Object().Name(), index,
                               Object().Path()));
    }
    subObjects.erase(subObjects.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void WindowObject::Setup(WindowObject* source, ILayoutedWindowObject* layouted) {
    layoutedObject = layouted;
    if (const auto* orderer = ObjectCanvas() ? dynamic_cast<ICanvasWindowObject*>(source) : nullptr)
        OrderCanvasAbove(orderer->GetCanvas(), canvasSortingOrderDelta);
    ForEachSubObject([=](WindowObject& child) { child.Setup(source, layouted); });

    auto* window = dynamic_cast<WindowBase*>(source);
    _window = window || !source ? window : source->GetWindow();
    WindowId = source ? source->WindowId : 0;
}

void WindowObject::Setup(const WindowObject& neighbour) {
    Setup(neighbour.GetWindow(), neighbour.layoutedObject.Get());
}

void WindowObject::RegisterSubObject(WindowObject& child) {
    child.Setup(*this);
    if (std::ranges::count(subObjects, &child) > 0) return;
    subObjects.emplace_back(&child);
    child.rootObject = this;
}

bool WindowObject::RemoveSubObject(WindowObject& child) {
    if (std::erase(subObjects, Handle(&child)) == 0) return false;
    child.rootObject = nullptr;
    return true;
}

bool WindowObject::UnRegisterSubObject(WindowObject& child) {
    if (!RemoveSubObject(child)) return false;
    using enum ObjectState;
    switch (child.GetState()) {
        case Showing:
        case Shown: child.Hide({.immediately = true}).Forget(); break;
        case Hiding: child.SetHidden(); break;
        case Initializing:
        case Initialized:
        case Hidden: break;
        default: return true;
    }
    child.DoDeInit();
    return true;
}

void WindowObject::UnloadSubObjects() {
    while (!subObjects.empty()) {
        if (DropIfDead(subObjects.size() - 1)) continue;
        WindowObject& child = *subObjects.back();
        UnRegisterSubObject(child);
        WindowSystem::GetPools().Despawn(&child);
    }
}

void WindowObject::PushToPool() {
    if (!createPool) {
        // From the last to the first; a hook may take further entries out.
        for (std::size_t end = subObjects.size(); end > 0; end = std::min(end - 1, subObjects.size())) {
            if (!DropIfDead(end - 1)) subObjects[end - 1]->PushToPool();
        }
    }
    if (isObjectRoot && rootObject) rootObject->UnRegisterSubObject(*this);
    rootObject = nullptr;
    _window = nullptr;
    // The rest of its template goes back with its root.
    if (isObjectRoot) {
        WindowSystem::GetPools().Despawn(
            this, [](Component& instance) { static_cast<WindowObject&>(instance).DoDeInit(); });
    }
}

WindowObject& WindowObject::SpawnChild(const WindowObject& original) {
    WindowSystemPools& pools = WindowSystem::GetPools();
    if (original.Outermost().createPool) pools.CreatePool(original);
    WindowObject& instance = pools.Spawn(original, &Object());
    WindowObject& outermost = instance.Outermost();
    // Set up for this window before it hides, and again as it joins.
    outermost.Setup(*this);
    outermost.SetInvisible();
    RegisterSubObject(outermost);
    return instance;
}

Task<std::vector<Component*>> WindowObject::LoadTemplate(Resource resource, bool async) {
    const Handle<SceneObject> root =
        co_await WindowSystem::GetResources().LoadAsync<SceneObject>(GetWindow(), resource, {async});
    co_return root ? root->GetComponents<Component>() : std::vector<Component*>();
}

bool IsNullOrDisposed(const WindowObject* object) {
    return !WindowSystem::HasInstance() || !object || !object->IsAlive();
}

}  // namespace jigsaw::inline ui
