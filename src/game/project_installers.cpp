// Binding order is the order of every list that the container hands out, such as the listeners of a pause.
// Whatever owns a saved file or a remote value must be bound here, or it is never loaded.
#include "game/project_installers.hpp"

#include <memory>
#include <utility>

#include "app/destroy/service_destroy.hpp"
#include "app/device/installer_device_info.hpp"
#include "app/startup/service_app_life_cycle.hpp"
#include "app/startup/service_app_pause.hpp"
#include "app/startup/setup_bootstrap_environment.hpp"
#include "app/support/command_open_link.hpp"
#include "app/time/controller_event_date_changed.hpp"
#include "app/time/service_time_scale.hpp"
#include "app/values/installer_asset_inject.hpp"
#include "app/values/provider_dynamic_resolve.hpp"
#include "collections/web/provider_internet.hpp"
#include "engine/di/container.hpp"
#include "engine/di/installer.hpp"
#include "engine/host/settings.hpp"
#include "engine/reflect/assets.hpp"
#include "events/bus/event_bus.hpp"
#include "events/conditions/condition.hpp"
#include "features/ads/analytics/controllers_analytics_ads.hpp"
#include "features/ads/consent/feature_consent_policy.hpp"
#include "features/ads/installer_ads.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/analytics/installer_analytics.hpp"
#include "features/audio/audio_switches.hpp"
#include "features/audio/installer_audio.hpp"
#include "features/catalogue/chunks/installer_levels_chunk_config.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/catalogue/records/command_clear_level_progress.hpp"
#include "features/catalogue/records/conditions_level_content.hpp"
#include "features/catalogue/records/service_level_history.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "features/catalogue/records/service_puzzle_remove.hpp"
#include "features/catalogue/tags/provider_categories.hpp"
#include "features/catalogue/tags/service_levels_tags.hpp"
#include "features/cheats/bot_auto_assembly.hpp"
#include "features/cheats/screen_cheat.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/cheats/service_cheat_game.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/content/daily/calendar_daily.hpp"
#include "features/content/daily/month_reward_ui.hpp"
#include "features/content/my_puzzles/page_my_puzzles.hpp"
#include "features/content/next_level.hpp"
#include "features/content/open/command_action_open_level.hpp"
#include "features/content/open/screen_purchase_puzzle.hpp"
#include "features/content/remove/mode_remove_puzzles.hpp"
#include "features/content/service_level_content_feed.hpp"
#include "features/content/service_level_content_update.hpp"
#include "features/content/stories/stories_content.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/content/tags/screen_tag.hpp"
#include "features/economy/daily_reward/dialog_daily_reward.hpp"
#include "features/economy/month_reward/reward_month.hpp"
#include "features/economy/purchases/dialog_purchase_success.hpp"
#include "features/economy/purchases/offer_dialogs.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/screen_shop.hpp"
#include "features/economy/purchases/shop_button.hpp"
#include "features/economy/purchases/store_item_ads.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/economy/puzzle_purchase/buy_puzzle.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/finish/dialog_part_completed.hpp"
#include "features/finish/dialog_part_completed_reward.hpp"
#include "features/finish/final_screen.hpp"
#include "features/finish/roulette_screen.hpp"
#include "features/finish/screen_tutorial_rotation.hpp"
#include "features/game_screen/dialog_focus_expand.hpp"
#include "features/game_screen/game_background.hpp"
#include "features/game_screen/level_lifecycle_analytics.hpp"
#include "features/game_screen/part_completed.hpp"
#include "features/game_screen/return_button.hpp"
#include "features/language/language_widgets.hpp"
#include "features/language/screen_change_language.hpp"
#include "features/notifications/installer_notifications.hpp"
#include "features/pause/pause.hpp"
#include "features/prompts/offer_continue_level.hpp"
#include "features/prompts/rate_app.hpp"
#include "features/prompts/update_version.hpp"
#include "features/settings/screen_settings.hpp"
#include "features/settings/user_widgets.hpp"
#include "features/shell/app_routing/command_exit_application.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/loading/alert_low_loading.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/shell/scenes/controller_multitouch.hpp"
#include "features/shell/screen_main/command_show_screen_main.hpp"
#include "features/shell/screen_main/condition_show_daily_notification.hpp"
#include "features/start/actions_game_world.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/tutorial/screen_tutorial_daily.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "features/wallet/installer_wallet.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "game/lua_types.hpp"
#include "game/start_up_stages.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "platform/ad_mediation.hpp"
#include "platform/analytics/metrics_sdk.hpp"
#include "platform/content_pack.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "remote_config/installer_remote_config.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/startup/installer_analytics.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "services/audio_localization/localization/installer_localization.hpp"
#include "services/device/installer_user_profile.hpp"
#include "services/device/service_in_app_review.hpp"
#include "services/device/service_support_letter.hpp"
#include "storage/files/encryptor.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/installer_storage.hpp"
#include "storage/records/serializer.hpp"
#include "textures/installer_files.hpp"
#include "ui/installer_app_routing.hpp"
#include "ui/installer_windows_infrastructure.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/textures/clean_textures_by_scene.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"
#include "ui/widgets/scroll/scroll_state.hpp"

namespace jigsaw::inline game {
namespace {

/// A section of the settings file, which holds the keys and options of the outside services, as the asset of
/// the installer that starts such a service.
template <class T>
Resource ConfigSettings() {
    return Resource::Direct(std::make_shared<T>(Settings::Get<T>()), Resource::ObjectType::DataAsset);
}

/// Feature services that others build on. Bound before the feature areas, the month reward hears a completed
/// level before the records of the level's own handlers are written: it reads only the level's progress,
/// which is saved before any handler hears of it.
struct InstallerFeatures : FeatureInstaller<InstallerFeatures> {
    void InstallBindings(Container& container) {
        InstallerRewardMonthCore::Install(container);
        InstallerComponentReward::Install(container);
        InstallerFeatureConsentPolicy::Install(container);
        InstallerGamePartCompletedCore::Install(container);
    }
};

struct InstallerCore : FeatureInstaller<InstallerCore, ConfigEncryptor> {
    explicit InstallerCore(ConfigEncryptor configEncryptor) : configEncryptor(std::move(configEncryptor)) {}

    void InstallBindings(Container& container) {
        BindEnvironment(container);
        BindCoreServices(container);

        InstallerAppLifeCycle::Install(container);
        InstallerWindowsInfrastructure::Install(container);
        InstallerWeb::Install(container);
        InstallerStorage::Install(container);
        InstallerPathProvision::Install(container);
        InstallerTime::Install(container);
        InstallerLua::Install(container);
        InstallerInternet::Install(container);
        InstallerVibration::Install(container);
        InstallerVibrationUi::Install(container);
        InstallerFeatures::Install(container);
    }

    static void BindEnvironment(Container& container) {
        container
            .BindInstance(std::make_shared<SetupBootstrapEnvironment>(SetupBootstrapEnvironment::Bootstraps{
                std::make_shared<SetupBootstrapTweens>(1250, 312),
                std::make_shared<SetupBootstrapFrameRate>(60), std::make_shared<SetupBootstrapTimeScale>()}))
            .As<IInitializable>();
    }

    void BindCoreServices(Container& container) const {
        container.Bind<ServiceDestroy>().As<IServiceDestroy>();
        InstallerSerializer::Install(container);
        InstallerEncryptor::Install(container, configEncryptor);
        container.Bind<EventBus>().As<IEventBus>();
        container.Bind<ProviderDynamicResolve<ICondition<>>>();
        InstallerTimeScale::Install(container);
    }

    /// The password of the save files.
    ConfigEncryptor configEncryptor;
};

struct InstallerAppRouting : FeatureInstaller<InstallerAppRouting, OptionsInstallerAppRoutingCore, Resource> {
    InstallerAppRouting(OptionsInstallerAppRoutingCore options, Resource configViewModelDialogConfirmExit)
        : options(std::move(options)),
          configViewModelDialogConfirmExit(std::move(configViewModelDialogConfirmExit)) {}

    void InstallBindings(Container& container) {
        InstallerAppRoutingCore::Install(container, options);
        InstallerNavigationUi::Install(container, configViewModelDialogConfirmExit);
    }

    OptionsInstallerAppRoutingCore options;
    Resource configViewModelDialogConfirmExit;
};

struct InstallerShell : FeatureInstaller<InstallerShell> {
    void InstallBindings(Container& container) {
        InstallerDialogsCore::Install(
            container,
            {.configShowConfirmation = Assets::Load<ConfigShowConfirmation>("config/show_confirmation")});
        InstallerCommandShowConfirmationReturnPuzzles::Install(container);
        InstallerSnackbars::Install(
            container, {.configShowSnackbar = Assets::Load<ConfigShowSnackbar>("config/show_snackbar")});
        InstallerDialogsFlowCore::Install(container);
        InstallerScreenLoad::Install(
            container, {.configViewModel = Resource::Catalog("viewmodels/screen_load"),
                        .configShowScreenLoad = {.keyActionCancel = ValueTextDropdown("button_cancel")}});
        InstallerViewLowLoading::Install(container);
        InstallerCommandShowScreenSettings::Install(container);
        InstallerNavigateBack::Install(container,
                                       Assets::Load<ConfigNavigationBack>("config/navigation_back"));
        InstallerCommandShowScreenMain::Install(container);
    }
};

struct InstallerUser
    : FeatureInstaller<InstallerUser, Resource, ConfigSenderMailLetter, ConfigSupportLetterSubject> {
    InstallerUser(Resource containerConfigMultitouch, ConfigSenderMailLetter configSenderMailLetter,
                  ConfigSupportLetterSubject configSupportLetterSubject)
        : containerConfigMultitouch(std::move(containerConfigMultitouch)),
          configSenderMailLetter(std::move(configSenderMailLetter)),
          configSupportLetterSubject(std::move(configSupportLetterSubject)) {}

    void InstallBindings(Container& container) {
        InstallerMultitouch::Install(container, containerConfigMultitouch);
        InstallerRateApp::Install(container);
        InstallerUiUserProfile::Install(container);
        InstallerSupportLetter::Install(container, configSenderMailLetter, configSupportLetterSubject);
    }

    Resource containerConfigMultitouch;
    ConfigSenderMailLetter configSenderMailLetter;
    ConfigSupportLetterSubject configSupportLetterSubject;
};

struct InstallerEconomics : FeatureInstaller<InstallerEconomics, ConfigStoragePurchases, Resource, Resource> {
    InstallerEconomics(ConfigStoragePurchases configStoragePurchases, Resource containerConfigUiPurchases,
                       Resource containerWallets)
        : configStoragePurchases(configStoragePurchases),
          containerConfigUiPurchases(std::move(containerConfigUiPurchases)),
          containerWallets(std::move(containerWallets)) {}

    void InstallBindings(Container& container) {
        InstallerPurchasesCore::Install(container, configStoragePurchases);
        InstallerPurchasesShowShop::Install(container);
        InstallerPurchasesCommands::Install(container);
        InstallerPurchasesUiActions::Install(container);
        InstallerPurchasesUiResources::Install(container, containerConfigUiPurchases);
        InstallerWallet::Install(container, containerWallets);
        InstallerComponentCoins::Install(container);
    }

    ConfigStoragePurchases configStoragePurchases;
    Resource containerConfigUiPurchases;
    Resource containerWallets;
};

/// Level events reach their handlers in binding order, and the rewards count on the records being up to date:
/// bind those handlers after this.
struct InstallerLevels : FeatureInstaller<InstallerLevels> {
    void InstallBindings(Container& container) {
        InstallerLevelsCore::Install(container);
        InstallerOptionsSetupPuzzle::Install(container);
        InstallerLevelsConfigValues::Install(container);
        InstallerLevelsDailyCore::Install(container);
        InstallerTextureLevel::Install(container);
        InstallerLevelsTags::Install(container);
        InstallerLevelsCategories::Install(container);
        InstallerLevelProgress::Install(container);
        InstallerLevelPuzzleState::Install(container);
        InstallerLevelProgressClear::Install(container);
        InstallerLevelRemovePuzzles::Install(container);
        InstallerOpenLevel::Install(container);
        InstallerLevelHistory::Install(container);
        InstallerLevelStatistics::Install(container);
        InstallerLevelUsage::Install(container);
        InstallerLevelsContentCore::Install(container);
        InstallerLevelEvents::Install(container);
        InstallerPuzzleRotation::Install(container);
        InstallerGameConfiguration::Install(container);
        InstallerAnalyticsLevelLifecycle::Install(container);
    }
};

struct InstallerLevelsContent : FeatureInstaller<InstallerLevelsContent, InstallerOptionsLevelsContentUpdate,
                                                 InstallerOptionsLevelsContentNextLevel> {
    InstallerLevelsContent(InstallerOptionsLevelsContentUpdate update,
                           InstallerOptionsLevelsContentNextLevel nextLevel)
        : optionsLevelsContentUpdate(std::move(update)),
          optionsLevelsContentNextLevel(std::move(nextLevel)) {}

    void InstallBindings(Container& container) {
        InstallerLevelsContentUpdate::Install(container, optionsLevelsContentUpdate);
        InstallerLevelsContentFeed::Install(container);
        InstallerLevelsContentStorageGenerated::Install(container);
        InstallerLevelsContentNextLevel::Install(container, optionsLevelsContentNextLevel);
    }

    InstallerOptionsLevelsContentUpdate optionsLevelsContentUpdate;
    InstallerOptionsLevelsContentNextLevel optionsLevelsContentNextLevel;
};

struct InstallerContentSelection : FeatureInstaller<InstallerContentSelection> {
    void InstallBindings(Container& container) {
        // Drawn anew at midnight, when the day's puzzle changes.
        InstallerLevelsContent::Install(container, {.configContentUpdate = {.dateTimeUpdate = "00:00:00"}},
                                        {.configContentNextLevel = {.maxLevelsStored = 20}});
        InstallerLevelStories::Install(
            container,
            {.optionsScreenStories = {.configViewModel = Resource::Catalog("viewmodels/stories/screen")},
             .optionsStoriesFeed = {.configViewModelProfileStories =
                                        Resource::Catalog("viewmodels/stories/feed")},
             .optionsStoriesUiResources = {
                 .configResourcesDaily = {.icon = Resource::Catalog("icons/calendar_today")}}});
        InstallerViewModelLevel::Install(
            container,
            {.configLevelImageGrid = *Assets::Load<ConfigLevelImageGrid>("cuttings/grids"),
             .configViewModelLevelCompleted = Resource::Catalog("viewmodels/levels/card_completed"),
             .configViewModelLevelInProgress = Resource::Catalog("viewmodels/levels/card_in_progress"),
             .configViewModelLevelPurchasedNoState = Resource::Catalog("viewmodels/levels/card_not_started"),
             .configViewModelConfirmationRemovePuzzles =
                 Resource::Catalog("viewmodels/my_puzzles/dialog_remove")});
        InstallerProviderLevelsFeed::Install(container, Resource::Catalog("viewmodels/levels/card_feed"));
        InstallerPageMyPuzzle::Install(
            container, {.configProviderModelPageToShowPageMyPuzzle =
                            Assets::Load<ConfigProviderModelPageToShowPageMyPuzzle>("config/page_my_puzzles"),
                        .keyModifier = ValueTextDropdown(
                            std::string(KeyModeRemoveRemovePuzzles::ModifierModeRemovePuzzles))});
    }
};

struct InstallerCheat : FeatureInstaller<InstallerCheat, Resource> {
    explicit InstallerCheat(Resource configViewModelScreenCheat)
        : configViewModelScreenCheat(std::move(configViewModelScreenCheat)) {}

    void InstallBindings(Container& container) {
        InstallerCheatCore::Install(container);
        InstallerCheatAds::Install(container);
        InstallerCheatLevels::Install(container);
        InstallerCheatGame::Install(container);
        InstallerCheatBotAutoAssembly::Install(container);
        InstallerCheatTimeScale::Install(container);
        InstallerCheatNotifications::Install(container);
        InstallerCheatWallet::Install(container);
        InstallerCommandShowScreenCheat::Install(container, configViewModelScreenCheat);
    }

    Resource configViewModelScreenCheat;
};

struct InstallerContentPack : FeatureInstaller<InstallerContentPack> {
    void InstallBindings(Container& container) {
        const auto makePack = [](Container& project) {
            return std::make_shared<ContentPack>(
                [&time = project.Resolve<IProviderTime>()] { return time.GetTimeNow(); });
        };
        container.BindMethod<ContentPack>(makePack).NonLazy();
    }
};

}  // namespace

void InstallProject(Container& container) {
    InstallerCore::Install(container, Settings::Get<ConfigEncryptor>());
    InstallerAssetInject::Install(container, Assets::Load<ConfigAssetInject>("config/asset_inject")->injects);
    InstallerDeviceInfo::Install(container);
    InstallerFiles::Install(container,
                            Resource::Catalog("config/textures_memory", Resource::ObjectType::DataAsset),
                            InstallerTexturesCleanRam::Install);
    InstallerRemoteConfig::Install(
        container, Resource::Catalog("config/remote_config", Resource::ObjectType::DataAsset));
    InstallerLocalization::Install(container);
    InstallerAudio::Install(
        container, {.configAudio = Resource::Catalog("config/audio/audio", Resource::ObjectType::DataAsset)},
        {.configSceneMusic = Resource::Catalog("config/audio/scene_music", Resource::ObjectType::DataAsset)});
    InstallerAnalytics::Install(container,
                                *Assets::Load<ConfigMapperAnalyticEvent>("config/analytics/metrics"),
                                *Assets::Load<ConfigMapperAnalyticEvent>("config/analytics/mobile_suite"),
                                *Assets::Load<ConfigMapperAnalyticEvent>("config/analytics/attribution"),
                                *Assets::Load<ConfigMapperAnalyticEvent>("config/analytics/bi"),
                                ConfigSettings<ConfigMetrics>(), ConfigSettings<ConfigAttribution>());
    InstallerAppRouting::Install(
        container, {Resource::Catalog("config/scenes", Resource::ObjectType::DataAsset)},
        Resource::Catalog("viewmodels/dialog_exit", Resource::ObjectType::DataAsset));
    InstallerServiceSaveLoadScrollState::Install(container);
    InstallerShell::Install(container);
    InstallerUiLocalization::Install(container);
    InstallerScreenChangeLanguage::Install(container, ConfigViewModelAt("viewmodels/change_language/row"));
    InstallerCommandShowScreenChangeLanguage::Install(container,
                                                      ConfigViewModelAt("viewmodels/change_language/screen"));
    InstallerUserProfile::Install(container);
    InstallerUser::Install(container, Resource::Catalog("config/multitouch"),
                           ConfigSenderMailLetter::FromSettings(),
                           ConfigSupportLetterSubject::FromSettings());
    InstallerDialogRateApp::Install(container);
    InstallerDialogRateAppReview::Install(container);
    InstallerSupportLetterUi::Install(container);
    InstallerInAppReview::Install(container);
    InstallerNotifications::Install(container);
    InstallerServiceAnalyticNavigation::Install(container);
    InstallerTutorialCore::Install(container);
    InstallerHandlerShowTutorialDaily::Install(container);
    InstallerScreenTutorialDaily::Install(container);
    InstallerDialogOfferContinueLevel::Install(container);
    InstallerOfferContinueLevelDialogsFlow::Install(container);
    InstallerUpdateVersion::Install(container);
    InstallerCoreCommandShowDialogUpdateVersion::Install(
        container, ConfigViewModelAt("viewmodels/dialog_update_version_hard"),
        ConfigViewModelAt("viewmodels/dialog_update_version_soft"));
    InstallerUpdateVersionDialogsFlow::Install(container, ConfigShowDialogUpdateVersion{},
                                               std::string(KeyHandlerUpdateVersion::Hard),
                                               std::string(KeyHandlerUpdateVersion::Soft));
    InstallerBootstrapScreenMainMenuItems::Install(container);
    InstallerEconomics::Install(container, ConfigStoragePurchases{}, Resource::Catalog("config/purchases_ui"),
                                Resource::Catalog("config/wallets"));
    InstallerStepProgressBar::Install(container);
    InstallerDialogPurchaseSuccess::Install(container);
    InstallerScreenShop::Install(container);
    InstallerCommandShowScreenShop::Install(container);
    InstallerPurchasesStoreItemAds::Install(container, {.days = 1});
    InstallerDialogOfferPurchase::Install(container);
    InstallerDialogOfferRewarded::Install(container);
    const SettingsAds& settingsAds = Settings::Get<SettingsAds>();
    InstallerAds::Install(container, ConfigAdsSDK{settingsAds.mediationKey},
                          Resource::Catalog("config/ads_units"), Resource::Catalog("config/ads_banner_sizes"),
                          Assets::Load<ContainerConfigAdAvailability>("config/ads_availability"),
                          Resource::Catalog("viewmodels/snackbar_no_ad"),
                          Resource::Catalog("config/ads_units_bidding"),
                          ConfigAdsBannerBidding{settingsAds.biddingKey});
    InstallerContentPack::Install(container);
    InstallerAtlasPuzzle::Install(container,
                                  Resource::Catalog("cuttings/catalogue", Resource::ObjectType::DataAsset));
    InstallerLevelsChunkConfig::Install(container);
    InstallerLevels::Install(container);
    InstallerTagsResources::Install(container, Resource::Catalog("config/tags"));
    InstallerScreenCategories::Install(container, Resource::Catalog("viewmodels/categories/item"));
    InstallerScreenTag::Install(container, Resource::Catalog("viewmodels/categories/screen_tag"),
                                Resource::Catalog("viewmodels/levels/card_feed"));
    InstallerLevelDailyUI::Install(
        container, {.configLabelSectionMonthCountLevels = {.colorNonCompleted = Color::FromRgb(0x6B7280),
                                                           .colorCompleted = Color::FromRgb(0x0F766E)},
                    .configViewModelSection = Resource::Catalog("viewmodels/daily/section"),
                    .configViewModelLevel = Resource::Catalog("viewmodels/daily/card"),
                    .configViewModelLevelToday = Resource::Catalog("viewmodels/daily/today")});
    InstallerConditionsLevelProgress::Install(container);
    InstallerGamePuzzleReward::Install(container);
    InstallerContentSelection::Install(container);
    InstallerPurchasePuzzle::Install(container);
    InstallerScreenPurchasePuzzle::Install(container);
    InstallerPurchasePuzzleStatistics::Install(container);
    InstallerRewardSectionMonth::Install(container, Resource::Catalog("viewmodels/daily/month_reward_part"),
                                         Resource::Catalog("config/part_completed_reward_items"));
    InstallerAnalyticDailyRewardItem::Install(container);
    InstallerDailyRewardNotification::Install(container, "page_daily");
    InstallerSnackbarRewardMonth::Install(container, Resource::Catalog("viewmodels/snackbar_reward_month"));
    InstallerScreenRewardMonth::Install(container, Resource::Catalog("viewmodels/screen_reward_month"));
    InstallerGamePuzzleRewardUi::Install(container);
    InstallerScreenGameFinal::Install(container, Resource::Catalog("viewmodels/screen_final"));
    InstallerScreenRoulette::Install(container);
    InstallerDialogPause::Install(container);
    InstallerGameBackgroundCore::Install(
        container, Resource::Catalog("config/game_backgrounds", Resource::ObjectType::DataAsset));
    InstallerGameBackgroundUi::Install(container, ConfigViewModelAt("viewmodels/game/background_item"));
    InstallerDialogFocusExpand::Install(container);
    InstallerScreenTutorialRotation::Install(container);
    InstallerUiPartCompletedCore::Install(container);
    InstallerCommandShowDialogPartCompletedReward::Install(container);
    InstallerDialogPartCompletedReward::Install(container);
    InstallerDialogPartCompletedRewardUIResources::Install(container);
    InstallerDialogPartCompleted::Install(container);
    InstallerUiResourcesDailyReward::Install(container, {.dayStep = 1, .maxDayPassed = 0});
    InstallerDailyRewardDialogsFlow::Install(container, "daily_reward");
    InstallerCommandShowDialogDailyReward::Install(container,
                                                   Resource::Catalog("viewmodels/daily_reward/dialog"));
    InstallerDialogDailyReward::Install(container, Resource::Catalog("config/daily_reward_items"),
                                        Resource::Catalog("viewmodels/daily_reward/day"),
                                        {.keyLayoutElementParticleCoins = 7});
    InstallerGameBlueprint::Install(container);
    InstallerPuzzleStartCore::Install(container);
    InstallerCommandShowScreenStartPuzzle::Install(container);
    InstallerCommandShowConfirmationRestart::Install(container);
    InstallerCheat::Install(container,
                            Resource::Catalog("viewmodels/screen_cheat", Resource::ObjectType::DataAsset));
    InstallerServiceAppPause::Install(container);
    InstallerInitializable{}.InstallBindings(container);
}

}  // namespace jigsaw::inline game
