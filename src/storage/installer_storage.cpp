/*
 * Wires the storage engine and its two start-up steps into the dependency container. `BindStorage`
 * adds the file layer, the sending of changes, the scopes and the buckets to one container. Parts
 * with private helpers, namely the converter, the backups, the first migration step and the load
 * flow, are bound through sub-containers, each filled by a function of its own, so that the
 * helpers stay out of the outer container.
 */
#include "storage/installer_storage.hpp"

#include "storage/buckets/service_send_changes.hpp"
#include "storage/buckets/storage_buckets.hpp"
#include "storage/migration/handler_migration_version1.hpp"
#include "storage/states/bind_storage.hpp"
#include "storage/storage_flow.hpp"

namespace jigsaw::inline storage {

Container& ExtensionsStorageCore::BindStorage(Container& container) {
    return BindStorage(container, ConfigPathLocalFileDefault, ConfigStorageFileBackupDefault);
}

Container& ExtensionsStorageCore::BindStorage(Container& container,
                                              const ConfigPathLocalFile& configPathLocalFile,
                                              const ConfigStorageFileBackup& configStorageFileBackup) {
    BindCore(container, configPathLocalFile, configStorageFileBackup);
    BindChangesSend(container);
    BindRegistryScopes(container);
    BindBuckets(container);
    return container;
}

void ExtensionsStorageCore::BindCore(Container& container, const ConfigPathLocalFile& configPathLocalFile,
                                     const ConfigStorageFileBackup& configStorageFileBackup) {
    container.Bind<FactoryStorageFileText>().As<IFactoryStorageFileText>().WithArguments(configPathLocalFile);
    // The converter and the backups below each bind an `ISerializer` inside their own
    // sub-container, so the two bindings do not meet.
    container.BindSubContainer<IConverterStorageData>(ResolveConverter);
    // Bound as itself, with no interface. Its constructor takes the converter and the file factory
    // bound above, and the `IProviderFilesPath` that the caller has to supply.
    container.Bind<WriterSaves>();
    container.Bind<CollectorDocumentsChanges>().As<ICollectorDocumentsChanges>();
    container.Bind<FactoryDocumentForBucketFile>().As<IFactoryDocumentForBucket>();
    container.Bind<FactoryProviderFileBackup>().As<IFactoryProviderFile>();
    // The config is captured by copy: the parameter is a reference, and the lambda may run after
    // this function has returned.
    container.BindSubContainer<IFactoryContainerBackups>([configStorageFileBackup](Container& backups) {
        ResolveStorageStateBackup(backups, configStorageFileBackup);
    });
}

void ExtensionsStorageCore::ResolveConverter(Container& converter) {
    converter.Bind<SerializerJson>().As<ISerializer>();
    converter.Bind<ConverterStorageDataSerializedEncrypted>().As<IConverterStorageData>();
}

void ExtensionsStorageCore::ResolveStorageStateBackup(Container& backups,
                                                      const ConfigStorageFileBackup& config) {
    backups.Bind<SerializerJson>().As<ISerializer>();
    ExtensionsStorageState::BindStorageStatePreferences<StateBackup>(backups);
    backups.Bind<FactoryContainerBackups>().As<IFactoryContainerBackups>().WithArguments(config);
}

void ExtensionsStorageCore::BindChangesSend(Container& container) {
    container.Bind<ServiceSendChanges>().As<IServiceSendChanges, IInitializable>();
    container.Bind<ControllerSendChangesAppPause>().As<IFinalizerAppPause>();
    container.Bind<ControllerSendChangesAppFocus>().As<IFinalizerAppFocus>();
    container.Bind<ControllerSendChangesAppQuit>().As<IFinalizerAppQuit>();
}

void ExtensionsStorageCore::BindRegistryScopes(Container& container) {
    container.Bind<RegistryStoragesScopes>().As<IRegistryStoragesScopes>();
    container.Bind<ServiceReplaceStorages>().As<IServiceReplaceStorages>();
}

void ExtensionsStorageCore::BindBuckets(Container& container) {
    ExtensionsStorageState::BindStorageStatePreferences<StateBuckets>(container);
    container.Bind<FactoryStorageBuckets>().As<IFactoryStorageBuckets>();
}

void InstallerInitializableStorageMigration::InstallBindings(Container& stage) {
    // Unlike the backup and bucket states, this one is given an explicit key, and `OnlyFor` keeps
    // it to `ServiceMigrateStorage`.
    ExtensionsStorageState::BindStorageStatePreferences<StateStorageMigration>(
        stage, KeysStorageMigration::StateStorageMigration)
        .OnlyFor<ServiceMigrateStorage>();
    stage.BindSubContainer<IHandlerMigrationVersion>(BindMigration1);
    stage.Bind<ServiceMigrateStorage>().As<IServiceMigrateStorage>();
    DiExtensions::BindInitializableProject<InitializableStorageMigration>(stage);
}

void InstallerInitializableStorageMigration::BindMigration1(Container& container) {
    // The handlers of a run change the same `ContainerFiles` in memory, so what one of them writes
    // is what a later one finds. Check for such a dependency before moving or inserting a line.
    container.Bind<HandlerMigrationRevenue>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationAdsStats>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationLevelUsage>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationOnlyFilePaths>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationFolders>().As<IHandlerMigration>();
    // This has to be the interface that `BindSubContainer` asks for in `InstallBindings`, as it is
    // the one type that leaves this sub-container.
    container.Bind<HandlerMigrationVersion1>().As<IHandlerMigrationVersion>();
}

void InstallerInitializableStorage::InstallBindings(Container& stage) {
    stage.BindSubContainer<StorageFlow>(ResolveStorageFlow).OnlyFor<InitializableStorage>();
    DiExtensions::BindInitializableProject<InitializableStorage>(stage);
}

void InstallerInitializableStorage::ResolveStorageFlow(Container& flow) {
    flow.Bind<StorageFlow>();
    // The load stays ahead of the listeners' handler: `OnStorageLoad` promises that every save
    // file is loaded by then.
    flow.Bind<HandlerStorageFlowLoadScope>().As<IHandlerStorageFlow>().WithArguments(
        ConfigFlowLoadStorageScope{});
    flow.Bind<HandlerStorageFlowListenersLoad>().As<IHandlerStorageFlow>();
}

}  // namespace jigsaw::inline storage
