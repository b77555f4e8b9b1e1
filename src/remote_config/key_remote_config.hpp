// Made by jigsaw-remote-keys from the values of assets/config/remote_config.yaml: run it again after
// adding, renaming or removing one there. A test fails while this file differs from what it would write.
// clang-format off
#pragma once

#include <string_view>

namespace jigsaw::inline remote_config {

/// Each key's default is the file of its name in assets/config/remote/, as the game lays them out.
struct KeyRemoteConfig
{
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqAbSegKeywords = "vq_ab_seg_keywords";
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqBiConfig = "vq_bi_config";
    /// Bind type RemoteContainerConfigEventsConversion
    static constexpr std::string_view VqAttributionConfig = "vq_attribution_config";
    /// Bind type RemoteConfigAdsCore
    static constexpr std::string_view VqAdSettings = "vq_ad_settings";
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqAdKeywords = "vq_ad_keywords";
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqAdUnitRewarded = "vq_ad_unit_rewarded";
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqAdUnitInterstitial = "vq_ad_unit_interstitial";
    /// Bind type RemoteConfigValueString
    static constexpr std::string_view VqAdUnitBanner = "vq_ad_unit_banner";
    /// Bind type RemoteConfigValueBool
    static constexpr std::string_view VqRewardedVideoEnabled = "vq_rewarded_video_enabled";
    /// Bind type RemoteConfigFeatureConsentPolicy
    static constexpr std::string_view VqConsentPolicy = "vq_consent_policy";
    /// Bind type RemoteConfigLevelsDaily
    static constexpr std::string_view VqDailyPuzzles = "vq_daily_puzzles";
    /// Bind type RemoteConfigOptionsSetupDefault
    static constexpr std::string_view VqPuzzleDefaultSize = "vq_puzzle_default_size";
    /// Bind type RemoteConfigLevelsContent
    static constexpr std::string_view VqLevelsChunkSettings = "vq_levels_chunk_settings";
    /// Bind type RemoteConfigLevelsContent
    static constexpr std::string_view VqLevelsChunkDailySettings = "vq_levels_chunk_daily_settings";
    /// Bind type RemoteConfigCategoriesTags
    static constexpr std::string_view VqScreenCategoriesSettings = "vq_screen_categories_settings";
    /// Bind type RemoteConfigContentStoriesRaw
    static constexpr std::string_view VqStoriesSettings = "vq_stories_settings";
    /// Bind type RemoteContainerConfigTextureLevel
    static constexpr std::string_view VqTextureLevel = "vq_texture_level";
    /// Bind type RemoteConfigScreenGame
    static constexpr std::string_view VqScreenGameSettings = "vq_screen_game_settings";
    /// Bind type RemoteConfigContainerShuffle
    static constexpr std::string_view VqContainerSettings = "vq_container_settings";
    /// Bind type RemoteContainerConfigPuzzlePieceGlow
    static constexpr std::string_view VqScreenGamePiecesGlow = "vq_screen_game_pieces_glow";
    /// Bind type RemoteConfigDialogPartCompleted
    static constexpr std::string_view VqDialogBeforeAdsSettings = "vq_dialog_before_ads_settings";
    /// Bind type RemoteConfigPuzzleReward
    static constexpr std::string_view VqPuzzleCompleteRewards = "vq_puzzle_complete_rewards";
    /// Bind type RemoteConfigPuzzleRewardAdditional
    static constexpr std::string_view VqScreenFinalRewardSettings = "vq_screen_final_reward_settings";
    /// Bind type RemoteConfigDialogsFlow
    static constexpr std::string_view VqDialogSettings = "vq_dialog_settings";
    /// Bind type RemoteConfigScreenLoad
    static constexpr std::string_view VqDialogLoading = "vq_dialog_loading";
    /// Bind type RemoteConfigAlertLowLoading
    static constexpr std::string_view VqDialogConnectionLost = "vq_dialog_connection_lost";
    /// Bind type RemoteConfigStartingBalance
    static constexpr std::string_view VqStartingBalance = "vq_starting_balance";
    /// Bind type RemoteContainerConfigDailyReward
    static constexpr std::string_view VqDailyRewards = "vq_daily_rewards";
    /// Bind type RemoteConfigPurchasePuzzle
    static constexpr std::string_view VqPuzzlePrice = "vq_puzzle_price";
    /// Bind type RemoteContainerConfigPurchasesRaw
    static constexpr std::string_view VqScreenShopSettings = "vq_screen_shop_settings";
    /// Bind type RemoteConfigOfferPurchase
    static constexpr std::string_view VqNotEnoughCoins = "vq_not_enough_coins";
    /// Bind type RemoteConfigRateApp
    static constexpr std::string_view VqRateUs = "vq_rate_us";
    /// Bind type RemoteConfigDialogOfferContinueLevel
    static constexpr std::string_view VqDialogPuzzleContinueLast = "vq_dialog_puzzle_continue_last";
    /// Bind type RemoteContainerConfigUpdateVersion
    static constexpr std::string_view VqUpdateVersion = "vq_update_version";
    /// Bind type RemoteConfigNotificationsLocal
    static constexpr std::string_view VqNotification = "vq_notification";
    /// Bind type RemoteConfigHapticLight
    static constexpr std::string_view VqConfigHapticLight = "vq_config_haptic_light";
    /// Bind type RemoteConfigScreenCheat
    static constexpr std::string_view VqCheatPanel = "vq_cheat_panel";
    /// Bind type RemoteConfigBotAutoAssembly
    static constexpr std::string_view VqBotAutoAssembly = "vq_bot_auto_assembly";

};

}  // namespace jigsaw::inline remote_config
// clang-format on
