/*
 * Finds storages by their position within a scope, and overwrites the other storages of each scope
 * with the one at a chosen position. A scope that lacks the position is logged, and the work goes
 * on with the next.
 */
#include "storage/buckets/storage_scopes.hpp"

#include <fmt/format.h>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline storage {
IStorageInternal* ScopeStorages::GetStorageAt(int scopeIndex) const {
    if (scopeIndex >= 0 && scopeIndex < std::ssize(Storages)) return Storages[scopeIndex];
    RirEreruv::Exception(fmt::format("Scope is invalid for scopeIndex {}", scopeIndex));
    return nullptr;
}

std::vector<IStorageInternal*> RegistryStoragesScopes::GetStoragesFromScopeIndex(int scopeIndex) const {
    std::vector<IStorageInternal*> storages;
    // A scope without the index still adds its null, so entry i of the result belongs to scope i.
    for (const ScopeStorages& scope : _scopes) storages.push_back(scope.GetStorageAt(scopeIndex));
    return storages;
}

void ServiceReplaceStorages::ReplaceAllWith(int storageScopeIndex) {
    // Loops over a copy of the list, so a scope added during a replacement cannot invalidate the
    // iteration.
    for (const ScopeStorages& scope : std::vector(_registryStoragesScopes.GetScopes())) {
        if (storageScopeIndex < 0 || storageScopeIndex >= std::ssize(scope.Storages)) {
            RirEreruv::Exception(fmt::format("Scope is invalid for index {}", storageScopeIndex));
            continue;
        }
        const IStorageInternal* source = scope.Storages[storageScopeIndex];
        for (IStorageInternal* storage : scope.Storages) {
            if (storage != source) storage->ReplaceWith(*source);
        }
    }
}

}  // namespace jigsaw::inline storage
