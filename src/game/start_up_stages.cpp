// The steps of a stage start in the order listed and then run side by side; the next stage waits for all.
#include "game/start_up_stages.hpp"

#include "app/startup/initializable_engine_services.hpp"
#include "app/startup/service_initialize_project.hpp"
#include "storage/installer_storage.hpp"

namespace jigsaw::inline game {
namespace {

void BindInitializableAnalyticsProjectInit(Container& stage) {
    InstallerInitializableStorageMigration::Install(stage);
}

void BindInitializableStorage(Container& stage) {
    InstallerInitializableStorage::Install(stage);
}

void BindInitializableRemoteConfigInitialize([[maybe_unused]] Container& stage) {}

void BindInitializableRemoteConfig(Container& stage) {
    InstallerInitializableEngineServices::Install(stage);
}

void BindLevelsConfigAndServices([[maybe_unused]] Container& stage) {}

void BindInitializablePostLevels([[maybe_unused]] Container& stage) {}

}  // namespace

void InstallerInitializable::Install(Container& container) {
    BindContainerInitializables(container, BindInitializableAnalyticsProjectInit);
    BindContainerInitializables(container, BindInitializableStorage);
    BindContainerInitializables(container, BindInitializableRemoteConfigInitialize);
    BindContainerInitializables(container, BindInitializableRemoteConfig);
    BindContainerInitializables(container, BindLevelsConfigAndServices);
    BindContainerInitializables(container, BindInitializablePostLevels);
}

}  // namespace jigsaw::inline game
