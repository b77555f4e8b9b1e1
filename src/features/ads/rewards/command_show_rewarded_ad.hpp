#pragma once

#include <string_view>
#include <vector>

#include "engine/task/task.hpp"
#include "features/ads/core/view_model_ad.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"

namespace jigsaw::inline features {

class ICommandShowAdFullscreen;
class ICommandShowAlertNoAdAvailable;

class ICommandShowRewardedAdFullScreen {
public:
    virtual ~ICommandShowRewardedAdFullScreen() = default;

    virtual bool ShouldWaitPlacementToBeReady(std::string_view placement) const = 0;
    /// Also when only an interstitial could serve.
    virtual bool IsAdReady(std::string_view placement) const = 0;

    /// Promises the rewards, shows the ad, and answers whether it counts as watched. If so they are paid, or,
    /// without `applyReward`, left for the caller to pay. If not, the player is told that there was no ad.
    virtual Task<bool> Invoke(ViewModelAd viewModelAd, std::vector<CurrencyReward> rewards,
                              bool applyReward) = 0;
};

class CommandShowRewardedAdFullScreen final : public ICommandShowRewardedAdFullScreen, public Owner {
public:
    CommandShowRewardedAdFullScreen(ICommandShowAdFullscreen& commandShowAd,
                                    ICommandShowAlertNoAdAvailable& commandShowAlert,
                                    IServiceRewardInflow& inflow)
        : _commandShowAd(commandShowAd), _commandShowAlert(commandShowAlert), _inflow(inflow) {}

    bool ShouldWaitPlacementToBeReady(std::string_view placement) const override;
    bool IsAdReady(std::string_view placement) const override;
    Task<bool> Invoke(ViewModelAd viewModelAd, std::vector<CurrencyReward> rewards,
                      bool applyReward) override;

private:
    ICommandShowAdFullscreen& _commandShowAd;
    ICommandShowAlertNoAdAvailable& _commandShowAlert;
    IServiceRewardInflow& _inflow;
};

}  // namespace jigsaw::inline features
