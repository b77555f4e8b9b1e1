#include "storage/buckets/storage_scopes.hpp"

#include <fmt/format.h>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline storage {
namespace {

IStorageInternal* StorageAt(const ScopeStorages& scope, int index) {
    return index >= 0 && index < std::ssize(scope) ? scope[index] : nullptr;
}

}  // namespace

std::vector<IStorageInternal*> RegistryStoragesScopes::GetStoragesFromScopeIndex(int scopeIndex) const {
    std::vector<IStorageInternal*> storages;
    for (const ScopeStorages& scope : _scopes) {
        if (IStorageInternal* storage = StorageAt(scope, scopeIndex)) {
            storages.push_back(storage);
        } else {
            RirEreruv::Exception(fmt::format("Scope is invalid for scopeIndex {}", scopeIndex));
        }
    }
    return storages;
}

void ServiceReplaceStorages::ReplaceAllWith(int storageScopeIndex) {
    for (const ScopeStorages& scope : std::vector(_registryStoragesScopes.GetScopes())) {
        const IStorageInternal* source = StorageAt(scope, storageScopeIndex);
        if (!source) {
            RirEreruv::Exception(fmt::format("Scope is invalid for index {}", storageScopeIndex));
            continue;
        }
        for (IStorageInternal* storage : scope) {
            if (storage != source) storage->ReplaceWith(*source);
        }
    }
}

}  // namespace jigsaw::inline storage
