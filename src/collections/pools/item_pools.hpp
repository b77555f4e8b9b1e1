// Pools of reusable items: of one kind, by key, and by type. `Item` is what their users ask for, and may be
// any base of what the pool data makes. Items that are components wait, switched off, under `parent`.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "collections/pools/pool_item.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline collections {

template <class Item>
std::shared_ptr<IItemActivator> ActivatorFor([[maybe_unused]] Handle<SceneObject> parent) {
    if constexpr (std::derived_from<Item, Component>) {
        return std::make_shared<ComponentItemActivator>(parent, TypeName<Item>());
    }
    return nullptr;
}

template <class Item>
class Pool {
public:
    Pool(Container& container, PoolData poolData, Handle<SceneObject> parent = nullptr)
        : _memoryPool(container, std::move(poolData), ActivatorFor<Item>(parent)) {}

    Item& Get() { return dynamic_cast<Item&>(_memoryPool.Spawn()); }
    void Return(Item& item) { _memoryPool.Despawn(item); }

    /// Discards the waiting items; the pool stays usable.
    void Clear() { _memoryPool.Clear(); }

private:
    DiMemoryPool _memoryPool;
};

/// One pool for each key, all made at once. An incomplete or repeated entry throws std::invalid_argument, and
/// an unknown key std::out_of_range.
template <class Key, class Item>
class KeyPool {
public:
    using Entries = std::vector<std::pair<Key, PoolData>>;

    KeyPool(Container& container, Entries entries, Handle<SceneObject> parent = nullptr) {
        const auto activator = ActivatorFor<Item>(parent);
        for (const auto& [key, poolData] : entries) {
            if (!poolData.create) {
                throw std::invalid_argument(
                    fmt::format(R"([BaseKeyPool] Invalid pool data of item type "{0}"!)", TypeName<Item>()));
            }
            if (_memoryPoolsMap.contains(key)) {
                throw std::invalid_argument(
                    fmt::format(R"([BaseKeyPool] Duplicate key "{0}" in pool data of item type "{1}"!)",
                                Text(key), TypeName<Item>()));
            }
            _memoryPoolsMap[key] =
                &*_memoryPools.emplace_back(new DiMemoryPool(container, poolData, activator));
        }
    }

    Item& Get(const Key& key) { return dynamic_cast<Item&>(GetPool(key).Spawn()); }
    void Return(const Key& key, Item& item) { GetPool(key).Despawn(item); }

    /// Discards the waiting items and forgets the keys. Items in use can still `Remove` themselves.
    void Clear() {
        for (const auto& pool : _memoryPools) pool->Clear();
        _memoryPoolsMap.clear();
    }

private:
    static constexpr bool IsByType = std::same_as<Key, const std::type_info*>;

    static std::string Text(const Key& key) {
        if constexpr (IsByType)
            return FullTypeName(*key);
        else
            return fmt::to_string(key);
    }

    DiMemoryPool& GetPool(const Key& key) {
        if (const auto found = _memoryPoolsMap.find(key); found != _memoryPoolsMap.end())
            return *found->second;
        throw std::out_of_range(
            IsByType ? fmt::format("[BaseTypesPool] Pool doesn't contains items with type '{0}'", Text(key))
                     : fmt::format("[BaseKeyPool] Pool doesn't contains items with key '{0}'", Text(key)));
    }

    std::vector<std::unique_ptr<DiMemoryPool>> _memoryPools;
    OrderedMap<Key, DiMemoryPool*> _memoryPoolsMap;
};

/// One pool for each exact type of item.
template <class Item>
class TypePool {
public:
    TypePool(Container& container, std::vector<PoolData> poolData, Handle<SceneObject> parent = nullptr)
        : _pools(container, ByType(poolData), parent) {}

    template <std::derived_from<Item> T>
    T& Get() {
        return dynamic_cast<T&>(_pools.Get(&typeid(T)));
    }

    void Return(Item& item) { _pools.Return(&typeid(item), item); }
    void Clear() { _pools.Clear(); }

private:
    using Pools = KeyPool<const std::type_info*, Item>;

    static Pools::Entries ByType(const std::vector<PoolData>& poolData) {
        typename Pools::Entries entries;
        for (const PoolData& data : poolData) entries.emplace_back(data.itemType, data);
        return entries;
    }

    Pools _pools;
};

/// Binds any of the three: `BindPool<Pool<Bullet>>(container, ObjectPoolData<Bullet>(10))`.
template <class AnyPool, class Data>
Binder<AnyPool> BindPool(Container& container, Data poolData, Handle<SceneObject> poolParent = nullptr) {
    return container.BindMethod<AnyPool>(
        [=](Container& creator) { return std::make_shared<AnyPool>(creator, poolData, poolParent); });
}

}  // namespace jigsaw::inline collections
