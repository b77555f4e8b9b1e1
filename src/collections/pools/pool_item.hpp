// What an item of a pool is, and the memory pool that tells it what happens to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/di/memory_pool.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline collections {

class DiMemoryPool;

/// The hooks come in this order: create and initialise once, set up and reset for each use, destroy.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;

    /// Goes back to the pool that made it. Throws `NullError` when that has discarded it, or is gone.
    void Remove();
    void OnCreateItem(DiMemoryPool& pool);

    virtual void OnInitializeItem() {}
    virtual void OnSetupItem() {}
    virtual void OnResetItem() {}
    virtual void OnDestroyItem() { _pool = nullptr; }

private:
    Handle<DiMemoryPool> _pool;
};

class PoolableItemObject : public IPoolItem, public Owner {};
class PoolableItemComponent : public Component, public IPoolItem {};

/// How a pool makes its items, and how many at once.
struct PoolData {
    /// A scene object's component is returned as a pointer that does not own it.
    std::function<std::shared_ptr<IPoolItem>(Container&)> create;
    const std::type_info* itemType = nullptr;
    int initialSize = 0;
};

/// Items that the container constructs.
template <std::derived_from<IPoolItem> Item>
PoolData ObjectPoolData(int initialSize = 0) {
    return {[](Container& container) { return container.Instantiate<Item>(); }, &typeid(Item), initialSize};
}

/// Injected copies of the object that `original` is on.
PoolData ComponentPoolData(PoolableItemComponent& original, int initialSize = 0);

/// Shows and hides a pool's items.
class IItemActivator {
public:
    virtual ~IItemActivator() = default;
    virtual void OnCreateItem(IPoolItem& item) = 0;
    virtual void OnSpawnItem(IPoolItem& item) = 0;
    virtual void OnDespawnItem(IPoolItem& item) = 0;
};

/// Keeps waiting components switched off under one parent. A spawned one stays there until its user moves it.
class ComponentItemActivator final : public IItemActivator {
public:
    /// Without a parent it makes one, named after the items.
    ComponentItemActivator(Handle<SceneObject> parent, const std::string& itemTypeName);

    void OnCreateItem(IPoolItem& item) override { OnDespawnItem(item); }
    void OnSpawnItem(IPoolItem& item) override;
    void OnDespawnItem(IPoolItem& item) override;

private:
    Handle<SceneObject> _parent;
};

/// Hands out the item that came back last, and grows one at a time. A plain item lives until the pool
/// discards it, or goes.
class DiMemoryPool final : public Owner {
public:
    DiMemoryPool(Container& container, PoolData poolData,
                 std::shared_ptr<IItemActivator> itemActivator = nullptr);

    IPoolItem& Spawn() { return *_items.Spawn(); }

    /// Each spawned item comes back at most once.
    void Despawn(IPoolItem& item) { _items.Despawn(&item); }

    /// Discards the waiting items. Those in use may still come back.
    void Clear() { _items.Clear(); }

    int CountActive() const { return _items.CountActive(); }
    int CountInactive() const { return _items.CountInactive(); }

private:
    using Items = MemoryPool<Handle<IPoolItem>>;

    Items::Hooks MakeHooks();

    std::shared_ptr<IItemActivator> _itemActivator;
    std::vector<std::shared_ptr<IPoolItem>> _made;
    Items _items;
};

}  // namespace jigsaw::inline collections
