#pragma once

#include <vector>

#include "storage/buckets/storage_buckets.hpp"
#include "storage/migration/container_files.hpp"
#include "storage/migration/service_migrate_storage.hpp"

namespace jigsaw::inline storage {

/// The old revenue file becomes the entry "StateAdsRevenue" of the default file.
class HandlerMigrationRevenue final : public IHandlerMigration {
public:
    static constexpr std::string_view KeySmartStateNew = "StateAdsRevenue";

    void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                 const std::filesystem::path& pathFolderNew) override;
};

/// The ads statistics move into the default file, when there are any.
class HandlerMigrationAdsStats final : public IHandlerMigration {
public:
    static constexpr std::string_view KeySmartStateOld = "ads_Statistics_states";
    static constexpr std::string_view KeySmartStateNew = "StateAdsStatistics";

    void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                 const std::filesystem::path& pathFolderNew) override;
};

/// The usage of levels, one entry of the old default file, becomes a file of its own.
class HandlerMigrationLevelUsage final : public IHandlerMigration {
public:
    static constexpr std::string_view KeySmartStateOld = "LevelUsage";
    static constexpr std::string_view KeySmartStateOldMap = "m";

    explicit HandlerMigrationLevelUsage(IStorage<StateBuckets>& storageStateBuckets)
        : _storageStateBuckets(storageStateBuckets) {}

    void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                 const std::filesystem::path& pathFolderNew) override;

private:
    IStorage<StateBuckets>& _storageStateBuckets;
};

/// Files whose entries stay as they are, and only move to a folder of their feature.
class HandlerMigrationOnlyFilePaths final : public IHandlerMigration {
public:
    explicit HandlerMigrationOnlyFilePaths(IStorage<StateBuckets>& storageStateBuckets)
        : _storageStateBuckets(storageStateBuckets) {}

    void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                 const std::filesystem::path& pathFolderNew) override;

private:
    IStorage<StateBuckets>& _storageStateBuckets;
};

/// The caches move under "cache". Only the files directly in a folder move; whatever stays is logged.
class HandlerMigrationFolders final : public IHandlerMigration {
public:
    void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                 const std::filesystem::path& pathFolderNew) override;
};

/// From one flat folder of saves to a folder for each feature, with the caches under "cache". Old files are
/// deleted only once every new one is written, and a file that cannot be read is left as it is.
class HandlerMigrationVersion1 final : public IHandlerMigrationVersion {
public:
    static constexpr std::string_view KEY_BUCKET = "1";

    /// The data handlers, in the order in which they run.
    HandlerMigrationVersion1(std::vector<IHandlerMigration*> handlers,
                             IFactoryProviderFile& factoryProviderFile, IProviderFilesPath& providerFilesPath,
                             WriterSaves& writer);

    int Version() const override { return 1; }
    bool Migrate() override;

private:
    FileData CreateFileData(const std::filesystem::path& pathFolder, std::string_view file);

    std::vector<IHandlerMigration*> _handlers;
    IFactoryProviderFile& _factoryProviderFile;
    IProviderFilesPath& _providerFilesPath;
    WriterSaves& _writer;
};

}  // namespace jigsaw::inline storage
