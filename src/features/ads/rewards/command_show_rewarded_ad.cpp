/*
 * Shows a rewarded ad: the promise of the rewards is stored first, the fullscreen command then
 * runs, and the outcome decides whether the promise is paid, left to the caller or dropped.
 */
#include "features/ads/rewards/command_show_rewarded_ad.hpp"

#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/widgets/command_show_alert_no_ad.hpp"

namespace jigsaw::inline features {

bool CommandShowRewardedAdFullScreen::ShouldWaitPlacementToBeReady(std::string_view placement) const {
    return _commandShowAd.ShouldWaitPlacementToBeReady(KeyAdFormat::Rewarded, placement);
}

bool CommandShowRewardedAdFullScreen::IsAdReady(std::string_view placement) const {
    return _commandShowAd.IsAdReady(KeyAdFormat::Rewarded, placement);
}

Task<bool> CommandShowRewardedAdFullScreen::Invoke(ViewModelAd viewModelAd,
                                                   std::vector<CurrencyReward> rewards, bool applyReward) {
    _inflow.AddRewardsStored(rewards);
    const ResultShowAdFullscreen result =
        co_await _commandShowAd.ShowAd(KeyAdFormat::Rewarded, std::move(viewModelAd));
    // An ad without a reported success still counts once its promise is old enough, so this must
    // be asked before Cleanup erases the promise.
    if (result.IsResultSuccess() || _inflow.NeedApplyRewards()) {
        if (applyReward) {
            _inflow.ApplyRewardsStored();
        } else {
            // Dropped here because the caller pays: a promise left behind would be paid again at a
            // later start.
            _inflow.Cleanup();
        }
        co_return true;
    }
    _inflow.Cleanup();
    _commandShowAlert.ShowAlertNoAds(nullptr).Forget();
    co_return false;
}

}  // namespace jigsaw::inline features
