// What an item of a pool is, the memory pool that tells it what happens to it, and the factories that make
// items and memory pools from pool data.
#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/di/container.hpp"
#include "engine/di/memory_pool.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline collections {

class IPoolItem;

/// A memory pool seen without its item type.
class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;

    /// Throws std::bad_cast, and changes nothing, for an item of another type. Each spawned item comes back
    /// at most once.
    virtual void Despawn(IPoolItem& item) = 0;
    /// Discards the waiting items. Those in use may still come back.
    virtual void Clear() = 0;

    virtual int CountTotal() const = 0;
    virtual int CountActive() const = 0;
    virtual int CountInactive() const = 0;
    virtual const std::type_info& ItemType() const = 0;
};

/// The hooks come in this order: create and initialise once, set up and reset for each use, destroy.
class IPoolItem {
public:
    virtual ~IPoolItem() = default;

    /// Goes back to the pool that made it.
    virtual void Remove() = 0;
    virtual void OnCreateItem(IMemoryPool& pool) = 0;
    virtual void OnInitializeItem() = 0;
    virtual void OnSetupItem() = 0;
    virtual void OnResetItem() = 0;
    virtual void OnDestroyItem() = 0;
};

/// What both item bases share, over what the item is besides. `Remove` throws `NullError` once the pool has
/// discarded the item, or is gone.
template <class Base>
class PoolableItem : public Base, public IPoolItem {
public:
    void Remove() final { _pool->Despawn(*this); }
    void OnCreateItem(IMemoryPool& pool) final { _pool = &pool; }

    void OnDestroyItem() override { _pool = nullptr; }
    void OnInitializeItem() override {}
    void OnSetupItem() override {}
    void OnResetItem() override {}

private:
    Handle<IMemoryPool> _pool;
};

class PoolableItemObject : public PoolableItem<Owner> {};

/// On a scene object.
class PoolableItemComponent : public PoolableItem<Component> {};

/// Shows and hides a pool's items.
template <std::derived_from<IPoolItem> TItem>
class IItemActivator {
public:
    virtual ~IItemActivator() = default;
    virtual void OnCreateItem(TItem& item) = 0;
    virtual void OnSpawnItem(TItem& item) = 0;
    virtual void OnDespawnItem(TItem& item) = 0;
};

class IPoolData {
public:
    virtual ~IPoolData() = default;
    /// The items made when the pool is made.
    virtual int InitialSize() const = 0;
};

class IComponentPoolData : public IPoolData {
public:
    /// The scene object that each new item is a copy of.
    virtual Handle<SceneObject> Template() const = 0;
};

/// A class that the container constructs, named at run time.
class ObjectType {
public:
    template <std::derived_from<IPoolItem> T>
    static ObjectType Of() {
        return ObjectType(typeid(T), [](Container& container) -> std::shared_ptr<IPoolItem> {
            return container.Instantiate<T>();
        });
    }

    const std::type_info& Info() const { return *_info; }
    std::shared_ptr<IPoolItem> Instantiate(Container& container) const { return _instantiate(container); }

private:
    ObjectType(const std::type_info& info, std::function<std::shared_ptr<IPoolItem>(Container&)> instantiate)
        : _info(&info), _instantiate(std::move(instantiate)) {}

    const std::type_info* _info;
    std::function<std::shared_ptr<IPoolItem>(Container&)> _instantiate;
};

class IObjectPoolData : public IPoolData {
public:
    /// The class constructed for each new item.
    virtual const collections::ObjectType& ObjectType() const = 0;
};

/// Makes one item.
template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    /// A component is handed out without ownership: its scene object keeps it.
    virtual std::shared_ptr<T> Create() = 0;
};

template <std::derived_from<IPoolItem> T>
class DiMemoryPool;

/// Makes a memory pool of `T` from pool data.
template <class TPoolData, class T>
class IFactoryPool {
public:
    virtual ~IFactoryPool() = default;
    virtual std::unique_ptr<DiMemoryPool<T>> Create(std::shared_ptr<const TPoolData> poolData) = 0;
};

/// What every `DiMemoryPool` does whatever its item type: the items that it made, the hooks in their order.
class MemoryPoolItems {
public:
    using Hooks = MemoryPool<Handle<IPoolItem>>::Hooks;

    MemoryPoolItems(std::function<std::shared_ptr<IPoolItem>()> create, MemoryPoolSettings settings,
                    Hooks hooks);

    IPoolItem& Spawn() { return *_items.Spawn(); }
    void Despawn(IPoolItem& item) { _items.Despawn(&item); }
    void Clear() { _items.Clear(); }
    /// A discarded item is forgotten: the pool holds only those that may still come back.
    void Forget(const IPoolItem& item);

    int CountActive() const { return _items.CountActive(); }
    int CountInactive() const { return _items.CountInactive(); }

private:
    std::vector<std::shared_ptr<IPoolItem>> _made;
    MemoryPool<Handle<IPoolItem>> _items;
};

/// Hands out the item that came back last, grows one item at a time and never shrinks on a despawn; an
/// inactive item whose scene object has gone is passed over. A plain item lives until the pool discards it,
/// or goes.
template <std::derived_from<IPoolItem> T>
class DiMemoryPool final : public IMemoryPool, public Owner {
public:
    DiMemoryPool(std::shared_ptr<IItemActivator<T>> itemActivator, MemoryPoolSettings settings,
                 std::shared_ptr<IFactory<T>> factory)
        : _itemActivator(std::move(itemActivator)),
          _items([factory = std::move(factory)] { return std::shared_ptr<IPoolItem>(factory->Create()); },
                 settings, Hooks()) {}

    T& Spawn() { return dynamic_cast<T&>(_items.Spawn()); }
    void Despawn(T& item) { _items.Despawn(item); }
    void Despawn(IPoolItem& item) override { Despawn(dynamic_cast<T&>(item)); }
    void Clear() override { _items.Clear(); }

    int CountTotal() const override { return CountActive() + CountInactive(); }
    int CountActive() const override { return _items.CountActive(); }
    int CountInactive() const override { return _items.CountInactive(); }
    const std::type_info& ItemType() const override { return typeid(T); }

private:
    MemoryPoolItems::Hooks Hooks() {
        MemoryPoolItems::Hooks hooks;
        hooks.created = [this](const Handle<IPoolItem>& item) { OnCreated(dynamic_cast<T&>(*item)); };
        hooks.spawned = [this](const Handle<IPoolItem>& item) { OnSpawned(dynamic_cast<T&>(*item)); };
        hooks.despawned = [this](const Handle<IPoolItem>& item) { OnDespawned(dynamic_cast<T&>(*item)); };
        hooks.destroyed = [this](const Handle<IPoolItem>& item) { OnDestroyed(dynamic_cast<T&>(*item)); };
        return hooks;
    }

    void OnDespawned(T& item) {
        if (_itemActivator) _itemActivator->OnDespawnItem(item);
        item.OnResetItem();
    }

    void OnSpawned(T& item) {
        item.OnSetupItem();
        if (_itemActivator) _itemActivator->OnSpawnItem(item);
    }

    void OnCreated(T& item) {
        if (_itemActivator) _itemActivator->OnCreateItem(item);
        item.OnCreateItem(*this);
        item.OnInitializeItem();
    }

    void OnDestroyed(T& item) {
        item.OnDestroyItem();
        _items.Forget(item);
    }

    std::shared_ptr<IItemActivator<T>> _itemActivator;
    MemoryPoolItems _items;
};

/// The settings of every pool's memory pools: it never shrinks, and grows one item at a time.
inline MemoryPoolSettings SettingsOf(const IPoolData& poolData) {
    return {.initialSize = poolData.InitialSize(), .maxSize = std::numeric_limits<int>::max()};
}

/// An injected copy of the original, at the root of the scene.
SceneObject& InstantiatePoolItem(Container& container, const SceneObject& original);

/// Injected copies of the pool data's template; the data is read again for each item.
template <std::derived_from<IPoolItem> T>
    requires std::derived_from<T, Component>
class DiComponentFactory final : public IFactory<T> {
public:
    DiComponentFactory(Container& container, std::shared_ptr<const IComponentPoolData> poolData)
        : _container(container), _poolData(std::move(poolData)) {}

    std::shared_ptr<T> Create() override {
        SceneObject& made = InstantiatePoolItem(_container, *_poolData->Template());
        return std::shared_ptr<T>(std::shared_ptr<void>(), &made.RequireComponent<T>());
    }

private:
    Container& _container;
    std::shared_ptr<const IComponentPoolData> _poolData;
};

/// Objects of the pool data's class, constructed by the container.
template <std::derived_from<IPoolItem> T>
class DiObjectFactory final : public IFactory<T> {
public:
    DiObjectFactory(Container& container, std::shared_ptr<const IObjectPoolData> poolData)
        : _container(container), _poolData(std::move(poolData)) {}

    /// Throws std::bad_cast for an object that is not a `T`.
    std::shared_ptr<T> Create() override {
        const std::shared_ptr<IPoolItem> made = _poolData->ObjectType().Instantiate(_container);
        if (!made) return nullptr;
        auto item = std::dynamic_pointer_cast<T>(made);
        if (!item) throw std::bad_cast();
        return item;
    }

private:
    Container& _container;
    std::shared_ptr<const IObjectPoolData> _poolData;
};

template <std::derived_from<IPoolItem> T>
    requires std::derived_from<T, Component>
class DiComponentPoolFactory final : public IFactoryPool<IComponentPoolData, T> {
public:
    DiComponentPoolFactory(Container& container, std::shared_ptr<IItemActivator<T>> itemActivator)
        : _container(container), _itemActivator(std::move(itemActivator)) {}

    std::unique_ptr<DiMemoryPool<T>> Create(std::shared_ptr<const IComponentPoolData> poolData) override {
        const MemoryPoolSettings settings = SettingsOf(*poolData);
        return std::make_unique<DiMemoryPool<T>>(
            _itemActivator, settings,
            std::make_shared<DiComponentFactory<T>>(_container, std::move(poolData)));
    }

private:
    Container& _container;
    std::shared_ptr<IItemActivator<T>> _itemActivator;
};

template <std::derived_from<IPoolItem> T>
class DiObjectsPoolFactory final : public IFactoryPool<IObjectPoolData, T> {
public:
    explicit DiObjectsPoolFactory(Container& container) : _container(container) {}

    std::unique_ptr<DiMemoryPool<T>> Create(std::shared_ptr<const IObjectPoolData> poolData) override {
        const MemoryPoolSettings settings = SettingsOf(*poolData);
        return std::make_unique<DiMemoryPool<T>>(
            nullptr, settings, std::make_shared<DiObjectFactory<T>>(_container, std::move(poolData)));
    }

private:
    Container& _container;
};

}  // namespace jigsaw::inline collections
