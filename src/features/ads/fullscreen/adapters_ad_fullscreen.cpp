/*
 * Binds full-screen ads of one format to the mediation SDK: loads, shows and readiness checks go
 * down with the format added, and the SDK's callbacks come back up as the adapter's own events.
 * Initialize connects that way back, and a second call would add each handler again and double the
 * events.
 */
#include "features/ads/fullscreen/adapters_ad_fullscreen.hpp"

#include "features/ads/core/view_model_ad.hpp"

namespace jigsaw::inline features {

bool ProviderAdFullscreenInternal::IsAdReady(std::string_view adUnit) const {
    return _mediation.IsInitialized() && _mediation.IsAdReady(_format, adUnit);
}

void ProviderAdFullscreenInternal::ShowAd(std::string adUnit, std::string placement) {
    _mediation.ShowAd(_format, std::move(adUnit), std::move(placement), "");
}

void ProviderAdFullscreenInternal::LoadAd(std::string adUnit) {
    _mediation.LoadAd(_format, std::move(adUnit));
}

void ProviderAdFullscreenInternal::Initialize() {
    MediationFullscreenCallbacks& callbacks = _mediation.Callbacks(_format);
    callbacks.OnAdLoadFailed += RaiseOnFrameLoop(*this, OnAdLoadFailedEvent);
    callbacks.OnAdLoaded += RaiseOnFrameLoop(*this, OnAdLoadedEvent);
    callbacks.OnAdDisplayFailed += RaiseOnFrameLoop(*this, OnAdDisplayFailedEvent);
    callbacks.OnAdHidden += RaiseOnFrameLoop(*this, OnAdHiddenEvent);
    if (_format == MediationFormat::Rewarded)
        callbacks.OnAdReceivedReward += RaiseOnFrameLoop(*this, OnAdReceivedRewardEvent);
    callbacks.OnAdClicked += RaiseOnFrameLoop(*this, OnAdClickedEvent);
    callbacks.OnAdRevenuePaid += RaiseOnFrameLoop(*this, OnAdRevenuePaidEvent);
}

// An interstitial has done its job once it is closed, whereas the rewarded adapter below counts
// only the reward: closing that ad early is no success.
std::string_view ProviderAdFullscreenInternalInterstitial::GetSuccessResponse() const {
    return KeyAdResult::AdHidden;
}

std::string_view ProviderAdFullscreenInternalRewarded::GetSuccessResponse() const {
    return KeyAdResult::AdReward;
}

}  // namespace jigsaw::inline features
