#pragma once

#include "storage/migration/service_migrate_storage.hpp"
#include "storage/storage_buckets.hpp"

namespace jigsaw::inline storage {

/// From one flat folder of saves to a folder for each feature, with the caches under "cache". Old files are
/// deleted only once every new one is written, and a file that cannot be read is left as it is.
class HandlerMigrationVersion1 final : public IHandlerMigrationVersion {
public:
    HandlerMigrationVersion1(FactoryProviderFileBackup& factoryProviderFile,
                             IProviderFilesPath& providerFilesPath,
                             IStorage<StateBuckets>& storageStateBuckets);

    int Version() const override { return 1; }
    bool Migrate() override;

private:
    FactoryProviderFileBackup& _factoryProviderFile;
    IProviderFilesPath& _providerFilesPath;
    IStorage<StateBuckets>& _storageStateBuckets;
};

}  // namespace jigsaw::inline storage
