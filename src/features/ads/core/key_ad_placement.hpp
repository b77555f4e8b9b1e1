#pragma once

#include <optional>
#include <string>

#include "app/support/value_text_dropdown.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline features {

struct KeyAdFormat {
    static constexpr auto Interstitial = "interstitial";
    static constexpr auto Rewarded = "rewarded";
    static constexpr auto Banner = "banner";
};

/// Tells a provider its format: one given in code, or else one chosen in an asset.
struct ConfigAdFormat {
    ConfigAdFormat() = default;
    explicit ConfigAdFormat(std::string adFormat) : _adFormat(std::move(adFormat)) {}

    const std::string& AdFormat() const { return _adFormat ? *_adFormat : valueAdFormat.value; }

    ValueTextDropdown valueAdFormat;

    static void Describe(Fields<ConfigAdFormat>& fields);

private:
    std::optional<std::string> _adFormat;
};

/// The places where an ad may show. The remote settings and the analytics know them by these texts.
struct KeyAdPlacement {
    static constexpr auto InterScreenGameStartFirst = "inter_screen_game_start_first";
    static constexpr auto InterScreenGameStartContinue = "inter_screen_game_start_continue";
    static constexpr auto InterScreenFinalAtOnce = "inter_screen_final_at_once";
    static constexpr auto InterScreenFinalDialogFinalRewardBefore =
        "inter_screen_final_dialog_final_reward_before";
    static constexpr auto InterScreenFinalDialogFinalRewardAfter =
        "inter_screen_final_dialog_final_reward_after";
    static constexpr auto InterScreenFinalTapNext = "inter_screen_final_tap_next";
    static constexpr auto InterDialogBeforeAds = "inter_dialog_before_ads";
    static constexpr auto InterExpandGame = "inter_expand_game";
    static constexpr auto InterDialogSettingsGameMenuClose = "inter_dialog_settings_game_menu_close";

    static constexpr auto RewardedDialogPuzzleBuying = "rewarded_dialog_puzzle_buying";
    static constexpr auto RewardedDialogFinalReward = "rewarded_dialog_final_reward";
    static constexpr auto RewardedScreenShopCoins = "rewarded_screen_shop_coins";
    static constexpr auto RewardedDialogFreeCoins = "rewarded_dialog_free_coins";

    static constexpr auto BannerScreenGame = "banner_screen_game";

    // The interstitials that serve a rewarded request when no rewarded ad can.
    static constexpr auto InterDialogFinalReward = "inter_dialog_final_reward";
    static constexpr auto InterScreenShopCoins = "inter_screen_shop_coins";
    static constexpr auto InterDialogFreeCoins = "inter_dialog_free_coins";

    // No placements of their own: they tell the analytics at which step of a puzzle's start an ad showed.
    static constexpr auto Attempt1ButtonClick = "attempt_1_button_click";
    static constexpr auto Attempt2ButtonLoader = "attempt_2_button_loader";
    static constexpr auto Attempt3LoaderScreen = "attempt_3_loader_screen";
    static constexpr auto Attempt4BeforeGameScreen = "attempt_4_before_game_screen";
};

}  // namespace jigsaw::inline features
