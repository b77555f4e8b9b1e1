#include <fmt/format.h>

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "engine/core/log.hpp"
#include "engine/render/graphic.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/layouts.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"

namespace jigsaw::inline ui {
namespace {

/// The window object that a node belongs to: the last on the nearest node at or above it that carries
/// any. Each further window object on a node is a sub-object of the one before it, and the last has the node.
WindowObject* NearestWindowObject(const SceneObject* node) {
    for (; node; node = node->Parent()) {
        if (const std::vector<WindowObject*> onNode = node->GetComponents<WindowObject>(); !onNode.empty())
            return onNode.back();
    }
    return nullptr;
}

/// The one before it on its node, or else the nearest on a node above.
WindowObject* WindowObjectAbove(const WindowObject& object) {
    const std::vector<WindowObject*> onNode = object.Object().GetComponents<WindowObject>();
    if (const auto at = std::ranges::find(onNode, &object); at != onNode.begin() && at != onNode.end())
        return *(at - 1);
    return NearestWindowObject(object.Object().Parent());
}

void CollectNearestBelow(const SceneObject& object, std::vector<WindowObject*>& found) {
    for (const SceneObject* child : object.Children()) {
        if (auto* outermost = child->GetComponent<WindowObject>()) {
            found.push_back(outermost);
        } else {
            CollectNearestBelow(*child, found);
        }
    }
}

/// The window objects whose nearest window object above is `parent`, in the order of the subtree.
std::vector<WindowObject*> NearestBelow(const WindowObject& parent) {
    const std::vector<WindowObject*> onNode = parent.Object().GetComponents<WindowObject>();
    if (const auto next = std::ranges::find(onNode, &parent) + 1; next != onNode.end()) return {*next};

    std::vector<WindowObject*> found;
    CollectNearestBelow(parent.Object(), found);
    return found;
}

/// Every other window object of the subtree, in its order, and those on the object's own node after it.
void ForEachBelow(const WindowObject& object, const std::invocable<WindowObject&> auto& visit) {
    std::vector<WindowObject*> below = NearestBelow(object);
    for (std::size_t i = 0; i < below.size(); ++i) {
        visit(*below[i]);
        const std::vector<WindowObject*> next = NearestBelow(*below[i]);
        below.insert(below.begin() + static_cast<std::ptrdiff_t>(i) + 1, next.begin(), next.end());
    }
}

void CollectDrawing(const SceneObject& node, const WindowObject& owner, bool activePart,
                    std::vector<WindowObject::RenderItem>& masks,
                    std::vector<WindowObject::RenderItem>& renderers) {
    activePart = activePart && node.ActiveSelf();
    if (NearestWindowObject(&node) == &owner) {
        if (auto* mask = static_cast<RectMask*>(node.WithRole(ComponentRole::Clip)); mask && activePart)
            masks.push_back({.rectMask = mask});
        if (auto* graphic = static_cast<Graphic*>(node.WithRole(ComponentRole::Graphic)))
            renderers.push_back({.canvasRenderer = graphic, .graphics = graphic});
    }
    for (const SceneObject* child : node.Children())
        CollectDrawing(*child, owner, activePart, masks, renderers);
}

/// Set while a template loads: the load validates each of its objects, children first, so that a
/// validation need not reach down.
bool loadPass = false;

}  // namespace

void WindowObject::OnValidate() {
    loadPass = true;
    const Finally ended([] { loadPass = false; });
    ValidateEditor();
    // What a subclass validates after the base may keep an object out of the tree, for a holder that runs
    // its life: left in, it would also start and end with its root.
    DirtyHelper dirty(this);
    CollectSubObjects(dirty);
    dirty.Apply();
}

void WindowObject::ValidateEditor(bool updateParentObjects, bool updateChildObjects) {
    DirtyHelper dirty(this);
    ValidateEditor(dirty, updateParentObjects, updateChildObjects && !loadPass);
    dirty.Apply();
}

void WindowObject::ValidateEditor(DirtyHelper& dirtyHelper, bool updateParentObjects,
                                  bool updateChildObjects) {
    // A holder validates this object again as it validates its own children.
    if (_validating) return;
    _validating = true;
    const Finally ended([this] { _validating = false; });

    ValidateRegistry(dirtyHelper);
    dirtyHelper.SetEnum(_objectState, ObjectState::NotInitialized);
    WindowObject* above = WindowObjectAbove(*this);
    dirtyHelper.Set(isObjectRoot, above == nullptr);
    auto* canvas = static_cast<Canvas*>(Object().WithRole(ComponentRole::Canvas));
    dirtyHelper.SetObj(objectCanvas, canvas);
    dirtyHelper.Set(hasObjectCanvas, canvas != nullptr);
    CollectDrawingItems(dirtyHelper);
    dirtyHelper.SetObj(rootObject, above);
    CollectSubObjects(dirtyHelper);

    if (updateChildObjects)
        ForEachBelow(*this, [](WindowObject& child) { child.ValidateEditor(false, true); });
    if (updateParentObjects) {
        for (WindowObject* parent = above; parent; parent = WindowObjectAbove(*parent))
            parent->ValidateEditor(false, false);
    }
}

void WindowObject::ValidateRegistry(DirtyHelper& dirty) {
    std::vector<Handle<IHolder>> holders;
    for (const EditorParametersRegistry& record : registry) {
        if (IHolder* holder = record.GetHolder()) holders.emplace_back(holder);
    }
    std::vector<EditorParametersRegistry> kept = std::exchange(registry, {});
    for (const Handle<IHolder>& holder : holders) {
        if (holder && holder.Get() != this) holder->ValidateEditor();
    }
    std::vector<EditorParametersRegistry> rebuilt = std::exchange(registry, std::move(kept));
    dirty.Set(registry, std::move(rebuilt));
}

void WindowObject::AddEditorParametersRegistry(const EditorParametersRegistry& param) {
    if (std::ranges::none_of(registry, [&](const auto& record) { return record.IsEquals(param); }))
        registry.push_back(param);
}

void WindowObject::CollectDrawingItems(DirtyHelper& dirty) {
    std::vector<RenderItem> items;
    std::vector<RenderItem> renderers;
    CollectDrawing(Object(), *this, true, items, renderers);
    items.insert(items.end(), renderers.begin(), renderers.end());
    dirty.Set(canvasRenderers, std::move(items));
}

void WindowObject::CollectSubObjects(DirtyHelper& dirty) {
    if (!autoRegisterSubObjects) return;
    std::vector<Handle<WindowObject>> collected;
    for (WindowObject* child : NearestBelow(*this)) {
        if (child->allowRegisterInRoot) collected.emplace_back(child);
    }
    dirty.SetObj(subObjects, std::move(collected));
}

WindowObject& WindowObject::Outermost() const {
    return Object().RequireComponent<WindowObject>();
}

bool WindowObject::CheckSubObject(std::vector<Handle<WindowObject>>& list, int& index) {
    const auto at = static_cast<std::size_t>(index);
    if (list[at]) return true;
    // A destroyed walker is freed only at the end of the frame, so its scene path can still be read.
    Log::Error(fmt::format("Null subObject encountered on window [{}], object [{}], index [{}] at {}",
                           _window ? _window->Object().Name() : "Null", IsAlive() ? Object().Name() : "Null",
                           index, ExtensionsRectLayout::GetScenePath(Object())));
    list.erase(list.begin() + index);
    --index;
    return false;
}

void WindowObject::Setup(WindowObject* source, ILayoutedWindowObject* layoutedWindowObject) {
    layoutedObject = layoutedWindowObject;
    if (const auto* orderer = ObjectCanvas() ? dynamic_cast<ICanvasWindowObject*>(source) : nullptr)
        OrderCanvasAbove(orderer->GetCanvas(), canvasSortingOrderDelta);
    ForEachSubObject([=](WindowObject& child) { child.Setup(source, layoutedWindowObject); });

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
        case Shown: child.Hide({.data = {.immediately = true}}).Forget(); break;
        case Hiding: WindowSystem::SetHidden(child); break;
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
        if (int last = static_cast<int>(subObjects.size()) - 1; !CheckSubObject(subObjects, last)) continue;
        WindowObject& child = *subObjects.back();
        UnRegisterSubObject(child);
        RequirePools().Despawn(&child);
    }
}

void WindowObject::PushToPool() {
    if (!createPool) {
        // From the last to the first; a hook may take further entries out.
        for (int i = static_cast<int>(subObjects.size()) - 1; i >= 0;
             i = std::min(i, static_cast<int>(subObjects.size())) - 1) {
            if (int at = i; CheckSubObject(subObjects, at))
                subObjects[static_cast<std::size_t>(i)]->PushToPool();
        }
    }
    if (isObjectRoot && rootObject) rootObject->UnRegisterSubObject(*this);
    rootObject = nullptr;
    _window = nullptr;
    // The rest of its template goes back with its root.
    // One that its holder has just let go of is de-initialised already, and ends only once.
    if (isObjectRoot) {
        RequirePools().Despawn(this, [](Component& instance) {
            auto& object = static_cast<WindowObject&>(instance);
            if (object.GetState() != ObjectState::NotInitialized) object.DoDeInit();
        });
    }
}

WindowObject& WindowObject::SpawnChild(const WindowObject& original, bool registerSubObject) {
    WindowSystemPools& pools = RequirePools();
    if (original.Outermost().createPool) pools.CreatePool(original);
    WindowObject& instance = pools.Spawn(original, &Object());
    WindowObject& outermost = instance.Outermost();
    // Set up for this window before it hides, and again as it joins.
    outermost.Setup(*this);
    outermost.SetInvisible();
    if (registerSubObject) RegisterSubObject(outermost);
    return instance;
}

Task<std::vector<Component*>> WindowObject::LoadTemplate(Resource resource, bool async) {
    WindowSystemResources* resources = WindowSystem::GetResources();
    if (!resources) co_return std::vector<Component*>();
    const Handle<SceneObject> root =
        co_await resources->LoadAsync<SceneObject>({async}, GetWindow(), resource);
    co_return root ? root->GetComponents<Component>() : std::vector<Component*>();
}

}  // namespace jigsaw::inline ui
