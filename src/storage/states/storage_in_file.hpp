#pragma once

#include <memory>
#include <string>

#include "storage/buckets/factory_storage_buckets.hpp"
#include "storage/records/storage.hpp"
#include "storage/states/state_type.hpp"

namespace jigsaw::inline storage {

struct ConfigStorage {
    std::string KeySmartState;
};

struct ConfigStorageManage {
    /// Which records are converted as soon as the file has loaded; the others wait for their first read.
    bool ManagedOnlySmartState = false;
    bool ManagedAllKeysInStorageInternal = false;

    /// Keeps all records in one object, under one key of the file.
    bool UseDictNested = false;
    std::string KeyDictNested = {};
};

std::unique_ptr<IStorageInternalWrapper> CreateStorageInternalWrapper(StorageBuckets& buckets, StateType type,
                                                                      const ConfigStorageManage& manage,
                                                                      const ConfigStorage& config);

/// Records in a save file.
template <class T>
class Storage final : public IStorage<T> {
public:
    Storage(const ConfigStorageManage& manage, const ConfigStorage& config, IFactoryStorageBuckets& factory,
            const ConfigStorageBuckets& file)
        : IStorage<T>(CreateStorageInternalWrapper(factory.Create(file), StateType::Of<T>(), manage, config),
                      config.KeySmartState, StorageBase::Caching::Records) {}
};

}  // namespace jigsaw::inline storage
