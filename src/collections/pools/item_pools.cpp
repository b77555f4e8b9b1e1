/*
 * Turns a list of classes, with or without initial sizes, into the ordered entries from which a
 * typed pool makes its sub-pools.
 */
#include "collections/pools/item_pools.hpp"

namespace jigsaw::inline collections {

ProviderPoolDataTypes::ProviderPoolDataTypes(const std::vector<ObjectType>& poolTypes) {
    for (const ObjectType& type : poolTypes) Add(type, 0);
}

ProviderPoolDataTypes::ProviderPoolDataTypes(const std::vector<std::pair<ObjectType, int>>& poolTypesMap) {
    for (const auto& [type, initialSize] : poolTypesMap) Add(type, initialSize);
}

void ProviderPoolDataTypes::Add(ObjectType objectType, int initialSize) {
    // Taken before `objectType` is moved from below. A repeated type is kept here and refused by
    // `SubPools`.
    const KeyType key = &objectType.Info();
    _poolData.push_back(std::make_shared<ContainerPoolDataObject<KeyType>>(
        key, std::make_shared<const ObjectPoolData>(std::move(objectType), initialSize)));
}

}  // namespace jigsaw::inline collections
