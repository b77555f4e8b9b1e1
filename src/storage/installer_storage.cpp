#include "storage/installer_storage.hpp"

#include "storage/buckets/service_send_changes.hpp"
#include "storage/buckets/storage_buckets.hpp"
#include "storage/migration/handler_migration_version1.hpp"
#include "storage/states/bind_storage.hpp"
#include "storage/storage_flow.hpp"

namespace jigsaw::inline storage {

void InstallerStorage::Install(Container& container) {
    container.Bind<FactoryStorageFileText>().As<IFactoryStorageFileText>().WithArguments(
        ConfigPathLocalFile{});
    container.Bind<ConverterStorageDataSerializedEncrypted>().As<IConverterStorageData>();
    container.Bind<WriterSaves>();
    container.Bind<FactoryDocumentForBucketFile>();
    container.Bind<FactoryProviderFileBackup>().As<IFactoryProviderFile>();
    // The backup numbers' storage is the containers' alone.
    container.BindSubContainer<IFactoryContainerBackups>([](Container& backups) {
        BindStorageStatePreferences<StateBackup>(backups);
        backups.Bind<FactoryContainerBackups>().As<IFactoryContainerBackups>().WithArguments(
            ConfigStorageFileBackup{});
    });

    container.Bind<CollectorDocumentsChanges>();
    container.Bind<ServiceSendChanges>().As<IServiceSendChanges, IInitializable>();
    container.Bind<ControllerSendChangesAppPause>().As<IFinalizerAppPause>();
    container.Bind<ControllerSendChangesAppFocus>().As<IFinalizerAppFocus>();
    container.Bind<ControllerSendChangesAppQuit>().As<IFinalizerAppQuit>();

    container.Bind<RegistryStoragesScopes>();
    container.Bind<ServiceReplaceStorages>().As<IServiceReplaceStorages>();

    BindStorageStatePreferences<StateBuckets>(container);
    container.Bind<FactoryStorageBuckets>().As<IFactoryStorageBuckets>();
}

void InstallerInitializableStorageMigration::Install(Container& stage) {
    BindStorageStatePreferences<StateStorageMigration>(stage, KeysStorageMigration::StateStorageMigration)
        .WhenInjectedInto<ServiceMigrateStorage>();
    stage.BindSubContainer<IHandlerMigrationVersion>(BindMigration1);
    stage.Bind<ServiceMigrateStorage>().As<IServiceMigrateStorage>();
    BindInitializableProject<InitializableStorageMigration>(stage);
}

void InstallerInitializableStorageMigration::BindMigration1(Container& container) {
    container.Bind<HandlerMigrationRevenue>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationAdsStats>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationLevelUsage>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationOnlyFilePaths>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationFolders>().As<IHandlerMigration>();
    container.Bind<HandlerMigrationVersion1>().As<IHandlerMigrationVersion>();
}

void InstallerInitializableStorage::Install(Container& stage) {
    stage.BindSubContainer<StorageFlow>([](Container& flow) {
        flow.Bind<StorageFlow>();
        flow.Bind<HandlerStorageFlowLoadScope>().As<IHandlerStorageFlow>().WithArguments(
            ConfigFlowLoadStorageScope{});
        flow.Bind<HandlerStorageFlowListenersLoad>().As<IHandlerStorageFlow>();
    });
    BindInitializableProject<InitializableStorage>(stage);
}

}  // namespace jigsaw::inline storage
