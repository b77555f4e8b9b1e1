#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "storage/files/container_file_backups.hpp"
#include "storage/files/storage_file_text.hpp"

namespace jigsaw::inline storage {

/// Binds the engine under the typed storages: the files and their converter, the documents and their
/// backups, the saving of changes, the scopes, and the buckets. It needs an `IEncryptor` and an
/// `IProviderFilesPath`.
struct ExtensionsStorageCore {
    static inline const ConfigPathLocalFile ConfigPathLocalFileDefault{};
    static inline const ConfigStorageFileBackup ConfigStorageFileBackupDefault{};

    static Container& BindStorage(Container& container);
    static Container& BindStorage(Container& container, const ConfigPathLocalFile& configPathLocalFile,
                                  const ConfigStorageFileBackup& configStorageFileBackup);

private:
    static void BindCore(Container& container, const ConfigPathLocalFile& configPathLocalFile,
                         const ConfigStorageFileBackup& configStorageFileBackup);
    static void BindChangesSend(Container& container);
    static void BindRegistryScopes(Container& container);
    static void BindBuckets(Container& container);
    /// Each binds a serializer of its own; the backup numbers' storage is the backups' alone.
    static void ResolveConverter(Container& converter);
    static void ResolveStorageStateBackup(Container& backups, const ConfigStorageFileBackup& config);
};

struct InstallerStorage : FeatureInstaller<InstallerStorage> {
    void InstallBindings(Container& container) { ExtensionsStorageCore::BindStorage(container); }
};

/// The start-up step that converts older saves. Its stage comes before that of the load.
struct InstallerInitializableStorageMigration : FeatureInstaller<InstallerInitializableStorageMigration> {
    void InstallBindings(Container& stage);

    /// The first version step and its data handlers, of which only the step is seen outside.
    static void BindMigration1(Container& container);
};

/// The start-up step that loads the saves.
struct InstallerInitializableStorage : FeatureInstaller<InstallerInitializableStorage> {
    void InstallBindings(Container& stage);

private:
    /// The flow's handlers: the load of the device's storages, then those who wait for it.
    static void ResolveStorageFlow(Container& flow);
};

}  // namespace jigsaw::inline storage
