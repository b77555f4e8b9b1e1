/*
 * Keeps one node of the scene tree consistent while it is made, switched on and off, moved,
 * searched and destroyed. Changes to the tree edit links and flags first, then let `SyncActive`
 * carry the effective active flag down, and only then tell the neighbours, because hooks may
 * change the tree again. Destruction has stages: `Destroy` queues a handle, `DestroyNow` retires
 * the components and unlinks the subtree, and the tree holds the memory until its cleanup. Role
 * slots and hit target counts are caches that adding, removing and moving must keep in step.
 */
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_tree.hpp"

namespace jigsaw::inline engine {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = SceneTree::Current().CreateHeld(std::move(name), parent);
    object.Release();
    return object;
}

// The rectangle is a member and not one of `_ownedComponents`, so it is wired up by hand here. It
// takes index 0 of `_components`, which is why `Notify` starts at 1.
SceneObject::SceneObject(SceneTree& tree, std::string name) : _tree(tree), _name(std::move(name)) {
    _transform._object = this;
    _transform._updates = false;
    _transform._lateUpdates = false;
    _components.push_back(&_transform);
    _withRole[static_cast<std::size_t>(_transform.Role())] = &_transform;
}

// Frees components in the reverse of the order added. Each pointer leaves `_components` before its
// component dies, so a destructor that searches this object by type does not find the one being
// destroyed.
SceneObject::~SceneObject() {
    while (!_ownedComponents.empty()) {
        _components.pop_back();
        _ownedComponents.pop_back();
    }
}

std::string SceneObject::Path() const {
    return (_parent ? _parent->Path() : "") + "/" + _name;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    SyncActive();
    if (_parent) _parent->NotifyChildrenChanged();
}

// A child released under a parent that is still held stays inactive, because `SpreadActive` also
// asks for an active parent. The whole subtree then wakes together when its root is released.
void SceneObject::Release() {
    _held = false;
    SyncActive();
    if (_parent) _parent->NotifyChildrenChanged();
}

// Collects the affected components before calling any hook, so hooks may change the tree without
// disturbing the walk. Each gets `Awake` before the first gets `SyncRunning`, across the whole
// subtree.
void SceneObject::SyncActive() {
    std::vector<Component*> affected;
    SpreadActive(affected);
    for (Component* component : affected) component->Awake();
    for (Component* component : affected) component->SyncRunning();
}

void SceneObject::SpreadActive(std::vector<Component*>& affected) {
    const bool active = _activeSelf && !_held && !_dying && (!_parent || _parent->_activeInHierarchy);
    // An unchanged flag ends the walk here. When a parent is switched on, a child with
    // `_activeSelf` false stays inactive, and nothing below it needs a visit.
    if (active == _activeInHierarchy) return;
    // Must be stored before the recursion, since the children read it through `_parent`.
    _activeInHierarchy = active;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (SceneObject* child : _children) child->SpreadActive(affected);
}

void SceneObject::Notify(Component::Hook hook) {
    // Walks by index and reads the size anew each time, because a hook may add components and so
    // move the vector's storage.
    for (std::size_t i = 1; i < _components.size(); ++i) {
        if (_components[i]->_running) _components[i]->Call(hook);
    }
}

void SceneObject::Destroy() {
    _tree._doomedObjects.emplace_back(this);
}

void SceneObject::DestroyNow() {
    if (_dying) return;
    // Set before any hook runs: a nested `DestroyNow` returns at once, `SetParent` leaves this
    // object where it is, and `SyncActive` switches the whole subtree off.
    _dying = true;
    SyncActive();

    // The hooks may move children out to safety, or bring new ones in.
    for (bool retired = true; retired;) {
        // Passes repeat until one retires nothing, which picks up components that hooks brought in
        // meanwhile. This ends only because `Retire` leaves a component marked as `_dying`.
        retired = false;
        for (Component* component : SubtreeComponents(Search::All)) {
            // The list is a snapshot, so an earlier hook may have retired this component already
            // or moved its object out of the subtree.
            if (component->_dying || !component->Object().IsWithin(*this)) continue;
            component->Retire();
            retired = true;
        }
    }
    // One of them destroyed an ancestor.
    if (!IsAlive()) return;

    // `Siblings` picks its list by `_parent`, so the object has to leave the list before the link
    // is cleared.
    std::erase(Siblings(), this);
    SceneObject* parent = std::exchange(_parent, nullptr);
    if (parent) parent->CountHitTargets(-_hitTargets);
    EndSubtree();
    if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::EndSubtree() {
    _dying = true;
    // Ownership moves to the tree's dead list, so `this` stays valid for the rest of the call.
    // Parents are buried before their children, and `Cleanup` frees from the back, so children are
    // freed first.
    _tree.Bury(*this);
    EndLifetime();
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->EndLifetime();
    for (SceneObject* child : std::vector(_children)) {
        if (child->IsAlive()) child->EndSubtree();
    }
}

void SceneObject::KeepAcrossScenes() {
    // Comes first because a real move in `SetParent` clears `_keptAcrossScenes`.
    SetParent(nullptr, Keep::World);
    _keptAcrossScenes = true;
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _tree._roots;
}

void SceneObject::RequireRoomForChildren() const {
    if (!IsAlive()) throw std::logic_error(Path() + " is destroyed and takes no children");
    if (_isTemplate) throw std::logic_error(Path() + " is a template and takes no children");
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _dying) return;
    if (_isTemplate) throw std::logic_error(Path() + " is a template: instantiate it first");
    // All checks come before the first change, so a throw leaves the tree as it was. `IsWithin`
    // also rejects the object itself as its parent.
    if (parent) {
        parent->RequireRoomForChildren();
        if (parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot become its own descendant");
    }

    // The world pose has to be taken while the old parent is still linked.
    const RectTransform::Pose pose = keep == Keep::World ? _transform.WorldPose() : RectTransform::Pose{};
    std::erase(Siblings(), this);
    SceneObject* previous = std::exchange(_parent, parent);
    Siblings().push_back(this);
    _keptAcrossScenes = false;
    // With 3 hit targets in the subtree, the old parent and its ancestors lose 3 and the new line
    // gains 3. Ancestors common to both end up unchanged.
    if (previous) previous->CountHitTargets(-_hitTargets);
    if (parent) parent->CountHitTargets(_hitTargets);

    _transform.InvalidateWorld();
    if (keep == Keep::World && !_transform._drive) _transform.TakePose(pose);
    _transform.ResolveSize();

    SyncActive();
    for (Component* component : SubtreeComponents(Search::All)) {
        // Inactive components hear of the move too, provided they have been awake. An earlier hook
        // may have ended a later entry of the list, hence the test for `_dying`.
        if (component->_awake && !component->_dying) component->Call(&Component::OnParentChanged);
    }
    if (previous) previous->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    }
    return *_children[index];
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (_dying) return;
    auto& siblings = Siblings();
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (to == from) return;
    // `to` counts positions after the removal: moving A to 2 in A B C D first leaves B C D, then
    // gives B C A D.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, this);
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// Searches breadth first, so a nearer match wins. For "row/label", a row without a label does not
// end the search: its own descendants and the remaining queue are still tried. The label may lie
// at any depth below the row.
SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    std::vector<SceneObject*> queue = _children;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SceneObject* object = queue[i];
        if (object->_name == path.substr(0, slash)) {
            if (slash == std::string_view::npos) return object;
            if (SceneObject* found = object->Find(path.substr(slash + 1))) return found;
        }
        queue.insert(queue.end(), object->_children.begin(), object->_children.end());
    }
    return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> owned) {
    if (!IsAlive()) throw std::logic_error(Path() + " is destroyed and takes no components");
    Component& component = *_ownedComponents.emplace_back(std::move(owned));
    _components.push_back(&component);
    component._object = this;
    Component*& first = _withRole[static_cast<std::size_t>(component.Role())];
    // Only the first component of a role takes the slot. Later ones wait in `_components` until
    // `RemoveComponent` needs a successor.
    if (!first) first = &component;
    if (component._hitTarget) CountHitTargets(1);
    component.Awake();
    component.SyncRunning();
    return component;
}

// `component` must be one of `_ownedComponents`, since the result of the lookup is used unchecked.
// It is retired while still attached, and its memory passes to the tree's dead list, so the
// reference stays usable to the end.
void SceneObject::RemoveComponent(Component& component) {
    component.Retire();
    if (component._hitTarget) CountHitTargets(-1);
    const auto owned = std::ranges::find(_ownedComponents, &component, &std::unique_ptr<Component>::get);
    _tree._deadComponents.push_back(std::move(*owned));
    _ownedComponents.erase(owned);
    std::erase(_components, &component);
    Component*& first = _withRole[static_cast<std::size_t>(component.Role())];
    if (first == &component) {
        // Runs after the component has left `_components`, or it would find the one being removed.
        // The next of that role in the order added takes over.
        const auto next = std::ranges::find(_components, component.Role(), &Component::Role);
        first = next == _components.end() ? nullptr : *next;
    }
    component.EndLifetime();
}

void SceneObject::CountHitTargets(int count) {
    if (count == 0) return;
    for (SceneObject* object = this; object; object = object->_parent) object->_hitTargets += count;
}

void SceneObject::ThrowMissing(std::string_view type) const {
    throw std::logic_error(fmt::format("{} has no {}", Path(), type));
}

std::vector<Component*> SceneObject::SubtreeComponents(Search search) const {
    std::vector<Component*> components;
    CollectComponents(search, components);
    return components;
}

void SceneObject::CollectComponents(Search search, std::vector<Component*>& components) const {
    components.insert(components.end(), _components.begin(), _components.end());
    for (const SceneObject* child : _children) {
        // Tests the child's own switch and not its effective state, so a search for active objects
        // also works inside a template or a held copy.
        if (search == Search::All || child->_activeSelf) child->CollectComponents(search, components);
    }
}

}  // namespace jigsaw::inline engine
