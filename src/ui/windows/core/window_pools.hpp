#pragma once

#include <concepts>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline ui {

struct IOnPoolGet {
    virtual ~IOnPoolGet() = default;
    /// It has been taken from a pool. A new instance is not told.
    virtual void DoPoolGet() = 0;
};

struct IOnPoolAdd {
    virtual ~IOnPoolAdd() = default;
    /// It is being handed back, to be kept or destroyed.
    virtual void DoPoolAdd() = 0;
};

/// Makes instances of templates, and keeps those of registered templates for reuse. Any component of a
/// template's or an instance's root stands for the whole. An instance may be destroyed behind its back.
class WindowSystemPools final : public Owner {
public:
    /// Instances wait, switched off, under `parking`.
    explicit WindowSystemPools(SceneObject& parking);

    void CreatePool(const Component& original);
    /// Destroys the waiting instances too.
    void RemovePool(const Component& original);
    void RemoveCachedItems(const Component& original);

    /// The instance handed back last, or else a new one.
    template <std::derived_from<Component> T>
    T& Spawn(const T& original, SceneObject* root, bool* fromPool = nullptr) {
        return static_cast<T&>(SpawnComponent(original, root, fromPool));
    }

    /// The same, but a new instance is made in the next frame.
    template <std::derived_from<Component> T>
    Task<Handle<T>> SpawnAsync(const T& original, Handle<SceneObject> root) {
        co_await WaitUnlessPooled(original);
        if (root.GetLifetime().HasEnded()) throw OperationCanceled();
        co_return &Spawn(original, root.Get());
    }

    /// An instance that no pool keeps is given to `onDestroy`, switched off and destroyed in a later frame.
    void Despawn(Component* instance, const Callback<Component&>& onDestroy = {});

    /// Destroys a waiting instance at once. False for any other.
    bool RemoveInstance(const Component& instance);

    /// Destroys every waiting instance, and unregisters the templates that have none in use.
    void Clean();
    void CleanUpNullInstances();

private:
    using Key = Handle<SceneObject>;

    Component& SpawnComponent(const Component& original, SceneObject* root, bool* fromPool);
    SceneObject* TakePooled(const Key& original);
    Task<> WaitUnlessPooled(const Component& original) const;

    Handle<SceneObject> _parking;
    std::unordered_set<Key> registeredTemplates;
    std::unordered_map<Key, std::vector<Key>> templateToPooledInstances;
    std::unordered_map<Key, Key> instanceOnSceneToTemplate;
};

}  // namespace jigsaw::inline ui
