#include "collections/pools/pool_item.hpp"

#include "engine/scene/context.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline collections {
namespace {

SceneObject& ObjectOf(IPoolItem& item) {
    return dynamic_cast<Component&>(item).Object();
}

}  // namespace

void IPoolItem::Remove() {
    _pool->Despawn(*this);
}

void IPoolItem::OnCreateItem(DiMemoryPool& pool) {
    _pool = &pool;
}

PoolData ComponentPoolData(PoolableItemComponent& original, int initialSize) {
    const auto create = [original = Handle(&original)](Container& container) {
        return std::shared_ptr<IPoolItem>(std::shared_ptr<void>(),
                                          &InstantiateInjected(container, *original));
    };
    return {create, &typeid(original), initialSize};
}

ComponentItemActivator::ComponentItemActivator(Handle<SceneObject> parent, const std::string& itemTypeName)
    : _parent(parent ? parent : Handle(&SceneObject::Create(itemTypeName + "Pool"))) {}

void ComponentItemActivator::OnSpawnItem(IPoolItem& item) {
    ObjectOf(item).SetActive(true);
}

void ComponentItemActivator::OnDespawnItem(IPoolItem& item) {
    ObjectOf(item).SetParent(&*_parent, Keep::Local);
    ObjectOf(item).SetActive(false);
}

DiMemoryPool::DiMemoryPool(Container& container, PoolData poolData,
                           std::shared_ptr<IItemActivator> itemActivator)
    : _itemActivator(std::move(itemActivator)),
      _items([this, &container,
              create = poolData.create] { return Handle(_made.emplace_back(create(container)).get()); },
             {.initialSize = poolData.initialSize}, MakeHooks()) {}

DiMemoryPool::Items::Hooks DiMemoryPool::MakeHooks() {
    using Item = const Handle<IPoolItem>&;
    Items::Hooks hooks;
    hooks.created = [this](Item item) {
        if (_itemActivator) _itemActivator->OnCreateItem(*item);
        item->OnCreateItem(*this);
        item->OnInitializeItem();
    };
    hooks.spawned = [this](Item item) {
        item->OnSetupItem();
        if (_itemActivator) _itemActivator->OnSpawnItem(*item);
    };
    hooks.despawned = [this](Item item) {
        if (_itemActivator) _itemActivator->OnDespawnItem(*item);
        item->OnResetItem();
    };
    hooks.destroyed = [this](Item item) {
        item->OnDestroyItem();
        // A discarded item is forgotten: the pool holds only those that may still come back.
        const IPoolItem* discarded = &*item;
        std::erase_if(_made, [&](const auto& made) { return made.get() == discarded; });
    };
    return hooks;
}

}  // namespace jigsaw::inline collections
