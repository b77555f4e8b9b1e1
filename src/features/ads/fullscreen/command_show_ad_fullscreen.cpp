/*
 * Turns a request for an ad into a finished show. The model provider picks the format and
 * placement that can serve it, the screen is locked, and the ad service shows that choice, which
 * may differ from what was asked. The answer carries the chosen model, the result and the result
 * that would mean success, so the caller can compare the two.
 */
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"

#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "ui/navigation/service_navigation.hpp"

namespace jigsaw::inline features {

CommandShowAdFullscreen::CommandShowAdFullscreen(IProviderModelAdFullScreen& providerModel,
                                                 IServiceAdFullscreen& serviceAdFullscreen,
                                                 IServiceNavigation& serviceNavigation)
    : _providerModel(providerModel),
      _serviceAdFullscreen(serviceAdFullscreen),
      _serviceNavigation(serviceNavigation),
      _resultsSuccess{{KeyAdFormat::Rewarded, KeyAdResult::AdReward},
                      {KeyAdFormat::Interstitial, KeyAdResult::AdHidden}} {}

bool CommandShowAdFullscreen::ShouldWaitPlacementToBeReady(std::string_view adFormat,
                                                           std::string_view placement) const {
    return _providerModel.ShouldWaitPlacementToBeReady(adFormat, placement);
}

bool CommandShowAdFullscreen::IsAdReady(std::string_view adFormat, std::string_view placement) const {
    return _providerModel.IsAdAvailableAndReady(adFormat, placement).Status;
}

Task<ResultShowAdFullscreen> CommandShowAdFullscreen::ShowAd(std::string adFormat, ViewModelAd viewModel) {
    ModelAdFullScreen model = _providerModel.GetReadyAd(adFormat, viewModel.Placement);
    // Looked up by the format chosen, not the one asked for: when an interstitial stands in for a
    // rewarded ad, AdHidden is the success, and AdReward would never come.
    const auto found = _resultsSuccess.find(model.AdFormat);
    std::string success = found == _resultsSuccess.end() ? std::string() : found->second;
    // Leaves before the screen is locked. A missing Result never equals ResultSuccess, so this way
    // out counts as no success.
    if (!model.Ready.Status)
        co_return ResultShowAdFullscreen{std::move(model), std::nullopt, std::move(success)};

    // The guard hides the lock on every way out, a failed show included, so that input never stays blocked.
    const ScreenLockGuard lock(co_await _serviceNavigation.ShowScreenLock());
    ViewModelAd shown = std::move(viewModel);
    // The chosen placement replaces the requested one; the request's other components go along
    // unchanged.
    shown.Placement = model.Placement;
    std::optional<std::string> result =
        co_await _serviceAdFullscreen.ShowAd(model.AdFormat, std::move(shown));
    co_return ResultShowAdFullscreen{std::move(model), std::move(result), std::move(success)};
}

}  // namespace jigsaw::inline features
