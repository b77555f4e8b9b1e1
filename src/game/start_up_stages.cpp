// The steps of a stage start in the order listed and then run side by side; the next stage waits for all.
#include "game/start_up_stages.hpp"

#include <functional>

#include "app/startup/initializable_engine_services.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/analytics/controllers_analytics_ads.hpp"
#include "features/ads/consent/feature_consent_policy.hpp"
#include "features/ads/installer_ads.hpp"
#include "features/audio/service_scene_music.hpp"
#include "features/catalogue/chunks/installer_levels_chunk_config.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/content/update_block_texture_level.hpp"
#include "features/economy/daily_reward/daily_reward_calendar.hpp"
#include "features/economy/month_reward/reward_month.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/game_screen/game_background.hpp"
#include "features/game_screen/level_lifecycle_analytics.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/loading/alert_low_loading.hpp"
#include "features/shell/loading/analytics_screen_load_app.hpp"
#include "features/shell/scenes/controller_multitouch.hpp"
#include "features/wallet/installer_wallet.hpp"
#include "remote_config/installer_remote_config.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "services/analytics/startup/installer_analytics.hpp"
#include "services/audio_localization/localization/installer_localization.hpp"
#include "services/device/installer_user_profile.hpp"
#include "services/device/notifications/installer_notifications.hpp"
#include "services/device/service_in_app_review.hpp"
#include "storage/installer_storage.hpp"
#include "ui/textures/clean_textures_by_scene.hpp"
#include "ui/viewmodels/world/pre_spawn_components.hpp"

namespace jigsaw::inline game {

// Stage 1. The storage migration has its place here, a whole stage ahead of the storage steps:
// because a stage waits for the one before it, storage starts only when the migration step is
// done. Moved into stage 2, the two would run side by side.
void InstallerInitializable::BindInitializableAnalyticsProjectInit(Container& stage) const {
    InstallerAnalyticsProjectInitialization::Install(stage);
    InstallerInitializableStorageMigration::Install(stage);
}

// Stage 2. The pools and the storage overlap, so neither step may count on the other having
// finished. The pools' step is the one place that uses containerConfigPreSpawn.
void InstallerInitializable::BindInitializableStorage(Container& stage) const {
    InstallerInitializablePoolsPreSpawn::Install(stage, containerConfigPreSpawn);
    InstallerInitializableStorage::Install(stage);
}

// Stage 3. The remote configuration is initialized a stage before its sync step, which belongs to
// stage 4 and so begins with this one finished.
void InstallerInitializable::BindInitializableRemoteConfigInitialize(Container& stage) const {
    InstallerInitializableMobileSuite::Install(stage);
    InstallerInitializableRemoteConfig::Install(stage);
}

// Stage 4. These steps overlap once started, so their order here settles who starts first and not
// who is done first. A step that needs another's finished result belongs in a later stage.
void InstallerInitializable::BindInitializableRemoteConfig(Container& stage) const {
    InstallerInitializableUserProfile::Install(stage);
    InstallerInitializableEngineServices::Install(stage);
    InstallerInitializableAnalyticsCore::Install(stage);
    InstallerInitializableAppLaunch::Install(stage);
    InstallerInitializableLocalization::Install(stage);
    InstallerInitializableBi::Install(stage);
    InstallerInitializableRemoteConfigSync::Install(stage);
    // The same installer appears twice, told apart by its flag: true here, false near the end of
    // stage 5. Keep the pair in this order when moving either call.
    InstallerInitializableAnalyticsScreenLoadApp::Install(stage, true);
    InstallerInitializableOptionsSetupPuzzle::Install(stage);
    // The local level configuration is done before the remote one starts, since that one opens
    // stage 5.
    InstallerInitializableLevelsConfigLocal::Install(stage);
}

// Stage 5, the longest. It starts with the results of stage 4 in place, but its own steps get only
// a starting order from their position. The ads come before the consent policy, and the wallet
// before the rewarded inflow; keep both orders when adding or moving a step.
void InstallerInitializable::BindLevelsConfigAndServices(Container& stage) const {
    InstallerInitializableLevelsConfigRemote::Install(stage);
    InstallerInitializableAds::Install(stage);
    InstallerInitializableNotificationsCore::Install(stage);
    InstallerInitializableDialogsFlow::Install(stage);
    // After the ads have begun to start, so that what it learns reaches a service that is starting. The stage
    // waits for it, a consent form included.
    InstallerInitializableConsentPolicy::Install(stage);
    InstallerInitializableWallet::Install(stage);
    InstallerInitializablePurchases::Install(stage);
    InstallerInitializableAnalyticsProps::Install(stage);
    InstallerGameBackgroundAnalytics::Install(stage);
    InstallerInitializableAdsAnalytics::Install(stage);
    InstallerInitializableAudioBackgroundMusic::Install(stage);
    InstallerInitializableNotificationsReschedule::Install(stage);
    InstallerInitializableEventConversion::Install(stage);
    InstallerInitializableAlertLowLoading::Install(stage);
    InstallerInitializableInAppReview::Install(stage);
    InstallerInitializableAdsAvailability::Install(stage);
    InstallerInitializableMultitouch::Install(stage);
    InstallerInitializableDailyRewardsCore::Install(stage);
    // Once the wallet has started: it pays what a rewarded ad of a killed run had promised.
    InstallerInitializableRewardedInflow::Install(stage);
    // The counterpart of the call with true in stage 4. Being listed late makes it start after the
    // steps above, but it does not wait for them to finish.
    InstallerInitializableAnalyticsScreenLoadApp::Install(stage, false);
    InstallerInitializableRewardMonth::Install(stage);
}

// Stage 6. By now both the local and the remote level configuration steps have finished, as they
// belong to stages 4 and 5. A step that must see the outcome of the whole start-up up to here can
// join this stage.
void InstallerInitializable::BindInitializablePostLevels(Container& stage) const {
    InstallerInitializableTextureLevel::Install(stage);
    InstallerInitializableTexturesClean::Install(stage);
    InstallerInitializableAnalyticsLevelLifecycle::Install(stage);
    InstallerInitializableLevelStatistics::Install(stage);
}

// The list holds pointers to the member functions, and its order is the order of the stages: a new
// stage needs an entry here as well as its method. std::bind_front stores a copy of this
// installer, so the callable carries its own containerConfigPreSpawn and stays valid after this
// object is gone. For the second entry, calling it with a container runs BindInitializableStorage
// on that copy with that container.
void InstallerInitializable::InstallBindings(Container& container) const {
    // A sub-container a stage, in the order in which the stages start.
    for (const auto stage : {&InstallerInitializable::BindInitializableAnalyticsProjectInit,
                             &InstallerInitializable::BindInitializableStorage,
                             &InstallerInitializable::BindInitializableRemoteConfigInitialize,
                             &InstallerInitializable::BindInitializableRemoteConfig,
                             &InstallerInitializable::BindLevelsConfigAndServices,
                             &InstallerInitializable::BindInitializablePostLevels})
        DiExtensions::BindContainerInitializables(container, std::bind_front(stage, *this));
}

}  // namespace jigsaw::inline game
