#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/scene/references.hpp"

namespace jigsaw::inline engine {

class RectTransform;
class SceneObject;

/// The few kinds of component that are looked for on every object, every frame: see `SceneObject::WithRole`.
enum class ComponentRole : std::uint8_t {
    Other,
    Canvas,
    CanvasGroup,
    LayoutGroup,
    Graphic,
    MeshEffect,
    Clip
};

/// How many roles there are: `Clip` is the last.
inline constexpr std::size_t ComponentRoles = static_cast<std::size_t>(ComponentRole::Clip) + 1;

/// A behaviour of a scene object, which owns it. Keep one beyond the current frame only as a `Handle`.
///
/// Copies are made from the described fields, so a constructor only sets defaults: work begins in `OnAwake`.
/// An error that escapes a hook is logged. Searches (`Object().GetComponent<T>()`) are in scene_object.hpp.
class Component : public Owner, public IInjectable {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Not in the constructor: the component is attached after it.
    SceneObject& Object() const { return *_object; }
    RectTransform& Transform() const;

    /// Its own switch; `enabled` in a template.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();

    ComponentRole Role() const { return _role; }

protected:
    explicit Component(ComponentRole role = ComponentRole::Other) : _role(role) {}

    /// Whether the pointer's hit test has to reach it. Its object keeps count for its subtree, so that a walk
    /// may pass by a subtree with none.
    bool IsHitTarget() const { return _hitTarget; }
    void SetHitTarget(bool target);

    /// On a template that has just loaded, children before parents. What it derives reaches the instances
    /// only through described fields. An error fails the load.
    virtual void OnValidate() {}
    /// Once, when the object first is active, enabled or not. A subtree wakes whole, parents first, before
    /// any of it is enabled.
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after an `OnAwake`. Handles into the dying subtree still hold.
    virtual void OnDestroy() {}

    /// The rectangle's size changed. Only while active and enabled, as is the next.
    virtual void OnRectChanged() {}
    /// A child came, went, moved among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}
    /// The object or one of its ancestors got another parent. Any time after `OnAwake`.
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class SceneTree;
    friend class Templates;

    // Not to be called by an override: they take a component that has none off the frame's lists.
    virtual void OnUpdate() { _updates = false; }
    virtual void OnLateUpdate() { _lateUpdates = false; }

    using Hook = void (Component::*)();
    void Call(Hook hook);
    void Awake();
    /// Calls `OnEnable` or `OnDisable` if one is due.
    void SyncRunning();
    /// Calls the last hooks, once.
    void Retire();

    SceneObject* _object = nullptr;
    ComponentRole _role;
    bool _enabled = true;
    bool _hitTarget = false;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    bool _listed = false;
    bool _updates = true;
    bool _lateUpdates = true;
};

}  // namespace jigsaw::inline engine
