#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/type_name.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

class SceneTree;

/// What stays the same when an object gets another parent.
enum class Keep { Local, World };

/// Whether a search enters objects that are switched off. It always looks at the object that it starts from.
enum class Search { Active, All };

/// A named node of the scene tree, with a rectangle and components. The tree owns it. A pointer to one is
/// good until the end of the frame; keep a `Handle` for longer.
class SceneObject final : public Owner {
public:
    /// An active, empty object of 100 x 100. Without a parent it lives until the next scene loads.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "/Root/Child/Leaf".
    std::string Path() const;

    RectTransform& Transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    /// Part of a loaded template, which is there to be copied and never wakes.
    bool IsTemplate() const { return _isTemplate; }

    /// Destroys the subtree at the end of the frame. Until then it works as before.
    void Destroy();
    /// Ends the subtree's life in this call. Its memory is still freed at the end of the frame.
    void DestroyNow();
    /// Makes it a root that scene loads leave alone, for as long as it stays a root.
    void KeepAcrossScenes();

    SceneObject* Parent() const { return _parent; }
    /// Makes it the last child; does nothing when `parent` is its parent already. Throws when `parent` lies
    /// in its own subtree, is destroyed or is a template.
    void SetParent(SceneObject* parent, Keep keep = Keep::Local);
    /// True for `ancestor` itself too.
    bool IsWithin(const SceneObject& ancestor) const;

    /// In drawing order. The view ends with any change to the children.
    std::span<SceneObject* const> Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Throws when there is none at `index`.
    SceneObject& Child(int index) const;
    int SiblingIndex() const;
    /// An index out of range means the nearest end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// The nearest descendant of that name, active or not; "row/label" looks for a label within a row.
    SceneObject* Find(std::string_view path) const;

    /// On an active object the component wakes in this call.
    template <std::derived_from<Component> T, class... Arguments>
    T& AddComponent(Arguments&&... arguments) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// In the order added, after the rectangle. The view ends with any change to the components.
    std::span<Component* const> Components() const { return _components; }

    /// The components in its subtree, its own among them, that the pointer's hit test has to reach, whether
    /// they are enabled or not and their objects shown or not. Where there are none a hit test passes by.
    int HitTargets() const { return _hitTargets; }

    /// The first component of that role, enabled or not, without the cost of a search by type.
    Component* WithRole(ComponentRole role) const { return _withRole[static_cast<std::size_t>(role)]; }

    // Searches by type. T may be an interface. Disabled components are found too.

    template <class T>
    T* GetComponent() const {
        for (Component* component : _components) {
            if (T* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }

    /// Throws when there is none.
    template <class T>
    T& RequireComponent() const {
        if (T* found = GetComponent<T>()) return *found;
        ThrowMissing(TypeName<T>());
    }

    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        return OfType<T>(_components);
    }

    /// From this object upwards, active or not.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// From this object downwards, each object before its children.
    template <class T>
    T* GetComponentInChildren(Search search = Search::Active) const {
        if (T* found = GetComponent<T>()) return found;
        for (const SceneObject* child : _children) {
            if (search == Search::Active && !child->_activeSelf) continue;
            if (T* found = child->GetComponentInChildren<T>(search)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::Active) const {
        return OfType<T>(SubtreeComponents(search));
    }

private:
    friend class Component;
    friend class RectTransform;
    friend class SceneTree;
    friend class Templates;

    SceneObject(SceneTree& tree, std::string name);

    template <class T>
    static std::vector<T*> OfType(std::span<Component* const> components) {
        std::vector<T*> found;
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }

    [[noreturn]] void ThrowMissing(std::string_view type) const;
    std::vector<Component*> SubtreeComponents(Search search) const;
    void CollectComponents(Search search, std::vector<Component*>& components) const;

    /// The parent's children, or the tree's roots.
    std::vector<SceneObject*>& Siblings() const;
    void RequireRoomForChildren() const;
    /// Lets a newly made subtree wake.
    void Release();
    /// Passes a change of the inherited active flag down, then calls the hooks that it makes due.
    void SyncActive();
    void SpreadActive(std::vector<Component*>& affected);
    /// Calls the hook of each component that is active and enabled.
    void Notify(Component::Hook hook);
    void NotifyRectChanged() { Notify(&Component::OnRectChanged); }
    void NotifyChildrenChanged() { Notify(&Component::OnChildrenChanged); }
    void RemoveComponent(Component& component);
    void EndSubtree();
    /// Adds to its count of hit targets and to those of its ancestors.
    void CountHitTargets(int count);

    // What a walk of the scene reads of each object comes first, so that it is reached in few cache lines.
    SceneTree& _tree;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::array<Component*, ComponentRoles> _withRole{};
    int _hitTargets = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    /// Under construction: nothing in its subtree wakes yet.
    bool _held = true;
    bool _isTemplate = false;
    bool _keptAcrossScenes = false;
    bool _dying = false;
    std::string _name;
    mutable RectTransform _transform;
    std::vector<Component*> _components;
    std::vector<std::unique_ptr<Component>> _ownedComponents;
};

}  // namespace jigsaw::inline engine
