/*
 * Backs the memory pools with a list that owns the created items, while the pool itself works on
 * bare handles.
 */
#include "collections/pools/pool_item.hpp"

#include "engine/scene/context.hpp"

namespace jigsaw::inline collections {

MemoryPoolItems::MemoryPoolItems(std::function<std::shared_ptr<IPoolItem>()> create,
                                 MemoryPoolSettings settings, Hooks hooks)
    : _items([this, create = std::move(create)] { return Handle(_made.emplace_back(create()).get()); },
             settings, std::move(hooks)) {}

void MemoryPoolItems::Forget(const IPoolItem& item) {
    // Dropping the entry destroys a plain item that nothing else holds; a component's entry owns
    // nothing.
    std::erase_if(_made, [&](const auto& made) { return made.get() == &item; });
}

SceneObject& InstantiatePoolItem(Container& container, const SceneObject& original) {
    return InstantiateInjected(container, original);
}

}  // namespace jigsaw::inline collections
