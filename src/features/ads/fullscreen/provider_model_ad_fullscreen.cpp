/*
 * Works out which ad would serve a request and whether it is ready or worth waiting for. A handler
 * registered for the format decides if there is one; otherwise the placement rules are asked
 * directly, with the same format as both shown and logical. The rewarded handler tries a rewarded
 * ad first and then an interstitial, and runs both questions through one shared routine, differing
 * only in the check it passes.
 */
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"

#include <utility>

#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"

namespace jigsaw::inline features {
namespace {

// The fallback is reached both when rewarded ads are disabled and when they are enabled but the
// check fails, which is why the mapping calls pass a literal false. For RewardedScreenShopCoins
// with a failing check, the answer is Interstitial with InterScreenShopCoins and the status of
// that pair, which may be false too.
template <class Check>
ModelAdFullScreen ResolveRewarded(std::string_view placement, bool rewardedEnabled, const Check& check) {
    if (rewardedEnabled) {
        const ResultPlacementReady ready = check(KeyAdFormat::Rewarded, placement);
        if (ready.Status) {
            return {KeyAdFormat::Rewarded, std::string(placement), ready, KeyAdFormat::Rewarded};
        }
    }
    const std::string_view format = HelperMapRewarded::TryMapAdFormat(KeyAdFormat::Rewarded, false);
    const std::string_view mapped = HelperMapRewarded::TryMapPlacement(placement, false);
    return {std::string(format), std::string(mapped), check(format, mapped), KeyAdFormat::Rewarded};
}

}  // namespace

const std::map<std::string, std::string, std::less<>> HelperMapRewarded::MapRewarded2Inter{
    {KeyAdPlacement::RewardedDialogFinalReward, KeyAdPlacement::InterDialogFinalReward},
    {KeyAdPlacement::RewardedScreenShopCoins, KeyAdPlacement::InterScreenShopCoins},
    {KeyAdPlacement::RewardedDialogFreeCoins, KeyAdPlacement::InterDialogFreeCoins},
};

std::string_view HelperMapRewarded::TryMapAdFormat(std::string_view adFormat, bool rewardedEnabled) {
    if (!rewardedEnabled && adFormat == KeyAdFormat::Rewarded) return KeyAdFormat::Interstitial;
    return adFormat;
}

// The view returned points either into the static map or at the caller's own text, so in the
// second case it lasts only as long as that text.
std::string_view HelperMapRewarded::TryMapPlacement(std::string_view placement, bool rewardedEnabled) {
    if (rewardedEnabled) return placement;
    const auto found = MapRewarded2Inter.find(placement);
    return found == MapRewarded2Inter.end() ? placement : std::string_view(found->second);
}

// The first handler of a format wins, and null means the plain placement rules apply.
const IHandlerModelAdFullScreen* ProviderModelAdFullScreen::FindHandler(std::string_view adFormat) const {
    for (const IHandlerModelAdFullScreen* handler : _handlers) {
        if (handler->KeyFormat() == adFormat) return handler;
    }
    return nullptr;
}

ModelAdFullScreen ProviderModelAdFullScreen::GetReadyAd(std::string_view adFormat,
                                                        std::string_view placement) const {
    if (const IHandlerModelAdFullScreen* handler = FindHandler(adFormat)) {
        return handler->GetReadyAd(adFormat, placement);
    }
    return {std::string(adFormat), std::string(placement),
            _placements.IsPlacementReady(adFormat, placement, adFormat), std::string(adFormat)};
}

bool ProviderModelAdFullScreen::ShouldWaitPlacementToBeReady(std::string_view adFormat,
                                                             std::string_view placement) const {
    if (const IHandlerModelAdFullScreen* handler = FindHandler(adFormat)) {
        return handler->ShouldWaitPlacementToBeReady(adFormat, placement);
    }
    return _placements.ShouldWaitPlacementToBeReady(adFormat, placement, adFormat);
}

std::string_view HandlerModelAdFullScreenRewarded::KeyFormat() const {
    return KeyAdFormat::Rewarded;
}

// Must run before either question is asked, since calling an empty std::function throws. Both
// lambdas capture this object's address, so a copy of the handler would still call through the
// original.
void HandlerModelAdFullScreenRewarded::Initialize() {
    _checkReady = [this](std::string_view format, std::string_view placement) {
        return _placements.IsPlacementReady(format, placement, KeyAdFormat::Rewarded);
    };
    _checkShouldWait = [this](std::string_view format, std::string_view placement) {
        // The plain yes or no is wrapped as a readiness result so that the shared routine can test
        // its status.
        return ResultPlacementReady{
            _placements.ShouldWaitPlacementToBeReady(format, placement, KeyAdFormat::Rewarded)};
    };
}

ModelAdFullScreen HandlerModelAdFullScreenRewarded::GetReadyAd(std::string_view,
                                                               std::string_view placement) const {
    return ResolveRewarded(placement, _rewarded.Available(), _checkReady);
}

// True if either candidate is worth waiting for: with rewarded enabled but answering no, a yes
// from the mapped interstitial still gives true.
bool HandlerModelAdFullScreenRewarded::ShouldWaitPlacementToBeReady(std::string_view,
                                                                    std::string_view placement) const {
    return ResolveRewarded(placement, _rewarded.Available(), _checkShouldWait).Ready.Status;
}

}  // namespace jigsaw::inline features
