#pragma once

namespace jigsaw::inline remote_config {

/// Each key's default is the file of its name in assets/config/remote/.
struct KeyRemoteConfig {
    static constexpr auto VqAbSegKeywords = "vq_ab_seg_keywords";
    static constexpr auto VqAdKeywords = "vq_ad_keywords";
    static constexpr auto VqAdSettings = "vq_ad_settings";
    static constexpr auto VqAdUnitBanner = "vq_ad_unit_banner";
    static constexpr auto VqAdUnitInterstitial = "vq_ad_unit_interstitial";
    static constexpr auto VqAdUnitRewarded = "vq_ad_unit_rewarded";
    static constexpr auto VqAttributionConfig = "vq_attribution_config";
    static constexpr auto VqBiConfig = "vq_bi_config";
    static constexpr auto VqBotAutoAssembly = "vq_bot_auto_assembly";
    static constexpr auto VqCheatPanel = "vq_cheat_panel";
    static constexpr auto VqConfigHapticLight = "vq_config_haptic_light";
    static constexpr auto VqConsentPolicy = "vq_consent_policy";
    static constexpr auto VqContainerSettings = "vq_container_settings";
    static constexpr auto VqDailyPuzzles = "vq_daily_puzzles";
    static constexpr auto VqDailyRewards = "vq_daily_rewards";
    static constexpr auto VqDialogBeforeAdsSettings = "vq_dialog_before_ads_settings";
    static constexpr auto VqDialogConnectionLost = "vq_dialog_connection_lost";
    static constexpr auto VqDialogLoading = "vq_dialog_loading";
    static constexpr auto VqDialogPuzzleContinueLast = "vq_dialog_puzzle_continue_last";
    static constexpr auto VqDialogSettings = "vq_dialog_settings";
    static constexpr auto VqLevelsChunkDailySettings = "vq_levels_chunk_daily_settings";
    static constexpr auto VqLevelsChunkSettings = "vq_levels_chunk_settings";
    static constexpr auto VqNotEnoughCoins = "vq_not_enough_coins";
    static constexpr auto VqNotification = "vq_notification";
    static constexpr auto VqPuzzleCompleteRewards = "vq_puzzle_complete_rewards";
    static constexpr auto VqPuzzleDefaultSize = "vq_puzzle_default_size";
    static constexpr auto VqPuzzlePrice = "vq_puzzle_price";
    static constexpr auto VqRateUs = "vq_rate_us";
    static constexpr auto VqRewardedVideoEnabled = "vq_rewarded_video_enabled";
    static constexpr auto VqScreenCategoriesSettings = "vq_screen_categories_settings";
    static constexpr auto VqScreenFinalRewardSettings = "vq_screen_final_reward_settings";
    static constexpr auto VqScreenGamePiecesGlow = "vq_screen_game_pieces_glow";
    static constexpr auto VqScreenGameSettings = "vq_screen_game_settings";
    static constexpr auto VqScreenShopSettings = "vq_screen_shop_settings";
    static constexpr auto VqStartingBalance = "vq_starting_balance";
    static constexpr auto VqStoriesSettings = "vq_stories_settings";
    static constexpr auto VqTextureLevel = "vq_texture_level";
    static constexpr auto VqUpdateVersion = "vq_update_version";
};

}  // namespace jigsaw::inline remote_config
