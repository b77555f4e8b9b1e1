// Pools of reusable items: of one kind, by key, and by type, of plain objects that the container constructs
// or of components copied from a template, which wait switched off under a parent. Each is bound with one
// call of `ExtensionsBind`.
#pragma once

#include <fmt/format.h>

#include <any>
#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "collections/pools/pool_item.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline collections {

/// How many copies of which scene object.
struct ComponentPoolData final : IComponentPoolData {
    ComponentPoolData() = default;
    explicit ComponentPoolData(Handle<SceneObject> templateObject, int initialSize = 0)
        : initialSize(initialSize), templateObject(templateObject) {}

    int initialSize = 0;
    Handle<SceneObject> templateObject;

    int InitialSize() const override { return initialSize; }
    Handle<SceneObject> Template() const override { return templateObject; }
};

class ObjectPoolData final : public IObjectPoolData {
public:
    explicit ObjectPoolData(collections::ObjectType objectType, int initialSize = 0)
        : _objectType(std::move(objectType)), _initialSize(initialSize) {}

    int InitialSize() const override { return _initialSize; }
    const collections::ObjectType& ObjectType() const override { return _objectType; }

private:
    collections::ObjectType _objectType;
    int _initialSize;
};

/// One sub-pool of a keyed or typed pool.
template <class TKey, class TPoolData>
class IContainerPoolData {
public:
    virtual ~IContainerPoolData() = default;
    virtual const TKey& Key() const = 0;
    virtual std::shared_ptr<const TPoolData> PoolData() const = 0;
};

template <class TKey, class TPoolData = IObjectPoolData>
class ContainerPoolData final : public IContainerPoolData<TKey, TPoolData> {
public:
    ContainerPoolData(TKey key, std::shared_ptr<const TPoolData> poolData)
        : _key(std::move(key)), _poolData(std::move(poolData)) {}

    const TKey& Key() const override { return _key; }
    std::shared_ptr<const TPoolData> PoolData() const override { return _poolData; }

private:
    TKey _key;
    std::shared_ptr<const TPoolData> _poolData;
};

template <class TKey>
using ContainerPoolDataObject = ContainerPoolData<TKey, IObjectPoolData>;

/// A sub-pool's key when it is the type of its items.
using KeyType = const std::type_info*;

/// The sub-pools of a keyed or typed pool, in order.
template <class TKey, class TPoolData>
class IProviderPoolData {
public:
    using Entry = std::shared_ptr<const IContainerPoolData<TKey, TPoolData>>;

    virtual ~IProviderPoolData() = default;
    virtual std::vector<Entry> GetPoolData() const = 0;
};

/// Takes a repeated key as it comes; the pool refuses it.
template <class TKey>
class ProviderPoolDataObject final : public IProviderPoolData<TKey, IObjectPoolData> {
public:
    using Entry = typename IProviderPoolData<TKey, IObjectPoolData>::Entry;

    ProviderPoolDataObject() = default;
    explicit ProviderPoolDataObject(const OrderedMap<TKey, ObjectPoolData>& poolData) {
        for (const auto& [key, data] : poolData) Add(key, data);
    }

    void Add(TKey key, ObjectPoolData poolData) {
        _poolData.push_back(std::make_shared<ContainerPoolDataObject<TKey>>(
            std::move(key), std::make_shared<const ObjectPoolData>(std::move(poolData))));
    }

    std::vector<Entry> GetPoolData() const override { return _poolData; }

private:
    std::vector<Entry> _poolData;
};

/// One sub-pool for each class, keyed by it.
class ProviderPoolDataTypes final : public IProviderPoolData<KeyType, IObjectPoolData> {
public:
    /// Each with no item made ahead.
    explicit ProviderPoolDataTypes(const std::vector<ObjectType>& poolTypes);
    /// Each with its initial size.
    explicit ProviderPoolDataTypes(const std::vector<std::pair<ObjectType, int>>& poolTypesMap);

    std::vector<Entry> GetPoolData() const override { return _poolData; }

private:
    void Add(ObjectType objectType, int initialSize);

    std::vector<Entry> _poolData;
};

// The pools' interfaces. The untyped ones, `IPool<>`, `IKeyPool<>` and `ITypePool<>`, let code return an
// item without knowing the pool's types.

template <class... TItem>
class IPool;

template <>
class IPool<> {
public:
    virtual ~IPool() = default;
    virtual void Clear() = 0;
    /// Throws std::bad_cast for an item of another type.
    virtual void Return(IPoolItem& item) = 0;
};

template <class TItem>
class IPool<TItem> : public IPool<> {
public:
    virtual TItem& Get() = 0;
};

template <class... TKeyAndItem>
class IKeyPool;

template <>
class IKeyPool<> {
public:
    virtual ~IKeyPool() = default;
    virtual void Clear() = 0;
    /// Throws std::bad_cast for a key or an item of another type.
    virtual void Return(const std::any& key, IPoolItem& item) = 0;
};

template <class TKey, class TItem>
class IKeyPool<TKey, TItem> : public IKeyPool<> {
public:
    virtual TItem& Get(const TKey& key) = 0;
};

template <class... TItem>
class ITypePool;

template <>
class ITypePool<> {
public:
    virtual ~ITypePool() = default;
    virtual void Clear() = 0;
    virtual void Return(IPoolItem& item) = 0;
};

template <class TItem>
class ITypePool<TItem> : public ITypePool<> {
public:
    /// From the sub-pool of exactly `T`; null, with the item left handed out, when it made no `T`.
    template <std::derived_from<TItem> T>
    T* Get() {
        return dynamic_cast<T*>(&GetItem(typeid(T)));
    }

protected:
    virtual IPoolItem& GetItem(const std::type_info& type) = 0;
};

/// Keeps waiting components switched off under one parent. A spawned one stays there until its user moves it.
template <std::derived_from<IPoolItem> T>
    requires std::derived_from<T, Component>
class ComponentItemActivator final : public IItemActivator<T> {
public:
    /// Without a parent, or with one that is gone, it makes one at the root, named after the items.
    explicit ComponentItemActivator(Handle<SceneObject> parentTransform)
        : _parentTransform(parentTransform ? parentTransform
                                           : Handle(&SceneObject::Create(TypeName<T>() + "Pool"))) {}

    void OnCreateItem(T& item) override { OnDespawnItem(item); }
    void OnSpawnItem(T& item) override { item.Object().SetActive(true); }
    void OnDespawnItem(T& item) override {
        item.Object().SetParent(&*_parentTransform, Keep::Local);
        item.Object().SetActive(false);
    }

private:
    Handle<SceneObject> _parentTransform;
};

/// The text of a sub-pool's key in a message.
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::same_as<TKey, KeyType>)
        return key ? FullTypeName(*key) : "null";
    else
        return fmt::to_string(key);
}

// The base pools: `TItem` is what the memory pools hold, `TContract` what users ask for.

template <class TItem, class TPoolData, class TContract = TItem>
class BasePool : public IPool<TContract> {
public:
    TContract& Get() final { return _memoryPool->Spawn(); }
    void Clear() final { _memoryPool->Clear(); }
    void Return(IPoolItem& item) final { static_cast<IMemoryPool&>(*_memoryPool).Despawn(item); }

protected:
    /// The memory pool is made, and filled to its initial size, at once.
    BasePool(IFactoryPool<TPoolData, TItem>& factory, std::shared_ptr<const TPoolData> poolData)
        : _memoryPool(factory.Create(std::move(poolData))) {}

private:
    std::unique_ptr<DiMemoryPool<TItem>> _memoryPool;
};

/// Every sub-pool is made, and filled, with the pool; none later. An invalid or repeated entry throws
/// std::invalid_argument.
template <class TKey, class TPoolData, class TItem>
class SubPools {
public:
    SubPools(IFactoryPool<TPoolData, TItem>& factory, const IProviderPoolData<TKey, TPoolData>& provider) {
        for (const auto& entry : provider.GetPoolData()) {
            if (!entry || !entry->PoolData() || IsMissing(entry->Key())) {
                throw std::invalid_argument(
                    fmt::format(R"([BaseKeyPool] Invalid pool data of item type "{0}"!)", TypeName<TItem>()));
            }
            if (_memoryPoolsMap.contains(entry->Key())) {
                throw std::invalid_argument(
                    fmt::format(R"([BaseKeyPool] Duplicate key "{0}" in pool data of item type "{1}"!)",
                                KeyText(entry->Key()), TypeName<TItem>()));
            }
            _memoryPoolsMap.emplace(entry->Key(), factory.Create(entry->PoolData()));
        }
    }

    /// Throws std::out_of_range for a key without a sub-pool.
    DiMemoryPool<TItem>& GetPool(const TKey& key) {
        if (const auto found = _memoryPoolsMap.find(key); found != _memoryPoolsMap.end())
            return *found->second;
        throw std::out_of_range(
            std::same_as<TKey, KeyType>
                ? fmt::format("[BaseTypesPool] Pool doesn't contains items with type '{0}'", KeyText(key))
                : fmt::format("[BaseKeyPool] Pool doesn't contains items with key '{0}'", KeyText(key)));
    }

    /// Clears every sub-pool in order, and then forgets them. Items in use can still `Remove` themselves.
    void Clear() {
        for (auto& [key, pool] : _memoryPoolsMap) pool->Clear();
        // The memory pools live on for the items that are still out.
        for (auto& [key, pool] : _memoryPoolsMap) _cleared.push_back(std::move(pool));
        _memoryPoolsMap.clear();
    }

private:
    static bool IsMissing(const TKey& key) {
        if constexpr (std::is_pointer_v<TKey>)
            return key == nullptr;
        else
            return false;
    }

    OrderedMap<TKey, std::unique_ptr<DiMemoryPool<TItem>>> _memoryPoolsMap;
    std::vector<std::unique_ptr<DiMemoryPool<TItem>>> _cleared;
};

template <class TKey, class TPoolData, class TItem, class TContract = TItem>
class BaseKeyPool : public IKeyPool<TKey, TContract> {
public:
    TContract& Get(const TKey& key) final { return _memoryPoolsMap.GetPool(key).Spawn(); }
    void Clear() final { _memoryPoolsMap.Clear(); }
    void Return(const std::any& key, IPoolItem& item) final {
        static_cast<IMemoryPool&>(_memoryPoolsMap.GetPool(std::any_cast<const TKey&>(key))).Despawn(item);
    }

protected:
    BaseKeyPool(IFactoryPool<TPoolData, TItem>& factory, const IProviderPoolData<TKey, TPoolData>& provider)
        : _memoryPoolsMap(factory, provider) {}

private:
    SubPools<TKey, TPoolData, TItem> _memoryPoolsMap;
};

template <class TPoolData, class TItem, class TContract = TItem>
class BaseTypePool : public ITypePool<TContract> {
public:
    void Clear() final { _memoryPoolsMap.Clear(); }
    void Return(IPoolItem& item) final {
        static_cast<IMemoryPool&>(_memoryPoolsMap.GetPool(&typeid(item))).Despawn(item);
    }

protected:
    BaseTypePool(IFactoryPool<TPoolData, TItem>& factory,
                 const IProviderPoolData<KeyType, TPoolData>& provider)
        : _memoryPoolsMap(factory, provider) {}

    IPoolItem& GetItem(const std::type_info& type) final { return _memoryPoolsMap.GetPool(&type).Spawn(); }

private:
    SubPools<KeyType, TPoolData, TItem> _memoryPoolsMap;
};

// The concrete pools, as the container makes them.

template <std::derived_from<IPoolItem> TItem, class TContract = TItem>
class PoolObjects final : public BasePool<TItem, IObjectPoolData, TContract> {
public:
    PoolObjects(Container& container, const ObjectPoolData& poolData)
        : PoolObjects(DiObjectsPoolFactory<TItem>(container), poolData) {}

private:
    PoolObjects(DiObjectsPoolFactory<TItem> factory, const ObjectPoolData& poolData)
        : BasePool<TItem, IObjectPoolData, TContract>(factory,
                                                      std::make_shared<const ObjectPoolData>(poolData)) {}
};

template <class TKey, std::derived_from<IPoolItem> TItem, class TContract = TItem>
class PoolObjectsKey final : public BaseKeyPool<TKey, IObjectPoolData, TItem, TContract> {
public:
    PoolObjectsKey(Container& container, const IProviderPoolData<TKey, IObjectPoolData>& providerPoolData)
        : PoolObjectsKey(DiObjectsPoolFactory<TItem>(container), providerPoolData) {}

private:
    PoolObjectsKey(DiObjectsPoolFactory<TItem> factory,
                   const IProviderPoolData<TKey, IObjectPoolData>& providerPoolData)
        : BaseKeyPool<TKey, IObjectPoolData, TItem, TContract>(factory, providerPoolData) {}
};

template <std::derived_from<IPoolItem> TItem>
class PoolTypes final : public BaseTypePool<IObjectPoolData, TItem> {
public:
    PoolTypes(Container& container, const IProviderPoolData<KeyType, IObjectPoolData>& providerPoolData)
        : PoolTypes(DiObjectsPoolFactory<TItem>(container), providerPoolData) {}

private:
    PoolTypes(DiObjectsPoolFactory<TItem> factory,
              const IProviderPoolData<KeyType, IObjectPoolData>& providerPoolData)
        : BaseTypePool<IObjectPoolData, TItem>(factory, providerPoolData) {}
};

template <std::derived_from<IPoolItem> T, class TContract = T>
    requires std::derived_from<T, Component>
class PoolComponent final : public BasePool<T, IComponentPoolData, TContract> {
public:
    PoolComponent(Container& container, const ComponentPoolData& poolData,
                  Handle<SceneObject> parentTransform = nullptr)
        : PoolComponent(DiComponentPoolFactory<T>(
                            container, std::make_shared<ComponentItemActivator<T>>(parentTransform)),
                        poolData) {}

private:
    PoolComponent(DiComponentPoolFactory<T> factory, const ComponentPoolData& poolData)
        : BasePool<T, IComponentPoolData, TContract>(factory,
                                                     std::make_shared<const ComponentPoolData>(poolData)) {}
};

/// One activator, and so one parent, for all its sub-pools.
template <class TKey, std::derived_from<IPoolItem> T>
    requires std::derived_from<T, Component>
class PoolComponentKey final : public BaseKeyPool<TKey, IComponentPoolData, T> {
public:
    PoolComponentKey(Container& container,
                     const IProviderPoolData<TKey, IComponentPoolData>& providerPoolData,
                     Handle<SceneObject> parentTransform = nullptr)
        : PoolComponentKey(DiComponentPoolFactory<T>(
                               container, std::make_shared<ComponentItemActivator<T>>(parentTransform)),
                           providerPoolData) {}

private:
    PoolComponentKey(DiComponentPoolFactory<T> factory,
                     const IProviderPoolData<TKey, IComponentPoolData>& providerPoolData)
        : BaseKeyPool<TKey, IComponentPoolData, T>(factory, providerPoolData) {}
};

template <std::derived_from<IPoolItem> T>
    requires std::derived_from<T, Component>
class PoolTypesComponent final : public BaseTypePool<IComponentPoolData, T> {
public:
    PoolTypesComponent(Container& container,
                       const IProviderPoolData<KeyType, IComponentPoolData>& providerPoolData,
                       Handle<SceneObject> parentTransform = nullptr)
        : PoolTypesComponent(DiComponentPoolFactory<T>(
                                 container, std::make_shared<ComponentItemActivator<T>>(parentTransform)),
                             providerPoolData) {}

private:
    PoolTypesComponent(DiComponentPoolFactory<T> factory,
                       const IProviderPoolData<KeyType, IComponentPoolData>& providerPoolData)
        : BaseTypePool<IComponentPoolData, T>(factory, providerPoolData) {}
};

/// Each binds a pool's interface to its pool, one for the container, and returns the binding.
struct ExtensionsBind {
    template <class TContractItem, std::derived_from<TContractItem> TItem = TContractItem>
    static Binder<PoolObjects<TItem, TContractItem>> BindObjectsPool(Container& container,
                                                                     ObjectPoolData poolData) {
        using Bound = PoolObjects<TItem, TContractItem>;
        return container
            .BindMethod<Bound>([=](Container& creator) { return std::make_shared<Bound>(creator, poolData); })
            .template As<IPool<TContractItem>>();
    }

    template <class TKey, class TContractItem, std::derived_from<TContractItem> TItem = TContractItem>
    static Binder<PoolObjectsKey<TKey, TItem, TContractItem>> BindObjectsKeyPool(
        Container& container, ProviderPoolDataObject<TKey> providerPoolData) {
        using Bound = PoolObjectsKey<TKey, TItem, TContractItem>;
        return container
            .BindMethod<Bound>(
                [=](Container& creator) { return std::make_shared<Bound>(creator, providerPoolData); })
            .template As<IKeyPool<TKey, TContractItem>>();
    }

    template <class TItem>
    static Binder<PoolTypes<TItem>> BindObjectsTypesPool(Container& container,
                                                         ProviderPoolDataTypes providerPoolData) {
        return container
            .BindMethod<PoolTypes<TItem>>([=](Container& creator) {
                return std::make_shared<PoolTypes<TItem>>(creator, providerPoolData);
            })
            .template As<ITypePool<TItem>>();
    }

    /// Every sub-pool starts empty.
    template <class TItem>
    static Binder<PoolTypes<TItem>> BindPoolTypes(Container& container,
                                                  const std::vector<ObjectType>& types) {
        return BindObjectsTypesPool<TItem>(container, ProviderPoolDataTypes(types));
    }

    template <class TContractItem, std::derived_from<TContractItem> TItem = TContractItem>
    static Binder<PoolComponent<TItem, TContractItem>> BindComponentPool(Container& container,
                                                                         ComponentPoolData poolData,
                                                                         Handle<SceneObject> poolParent) {
        using Bound = PoolComponent<TItem, TContractItem>;
        return container
            .BindMethod<Bound>(
                [=](Container& creator) { return std::make_shared<Bound>(creator, poolData, poolParent); })
            .template As<IPool<TContractItem>>();
    }

    template <class TItem, class Provider>
    static Binder<PoolTypesComponent<TItem>> BindComponentTypesPool(Container& container,
                                                                    Provider providerPoolData,
                                                                    Handle<SceneObject> poolParent) {
        return container
            .BindMethod<PoolTypesComponent<TItem>>([=](Container& creator) {
                return std::make_shared<PoolTypesComponent<TItem>>(creator, providerPoolData, poolParent);
            })
            .template As<ITypePool<TItem>>();
    }
};

}  // namespace jigsaw::inline collections
