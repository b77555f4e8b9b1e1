#include "features/ads/fullscreen/adapters_ad_fullscreen.hpp"

#include "engine/task/wait.hpp"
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
    // A real SDK calls back on threads of its own: each callback only posts its arguments to the frame loop.
    MediationFullscreenCallbacks& callbacks = _mediation.Callbacks(_format);
    callbacks.OnAdLoadFailed += {this, [this](std::string unit, MediationErrorInfo error) {
                                     PostLoadFailed(std::move(unit), std::move(error)).Forget();
                                 }};
    callbacks.OnAdLoaded += {this, [this](std::string unit, MediationAdInfo info) {
                                 PostLoaded(std::move(unit), std::move(info)).Forget();
                             }};
    callbacks.OnAdDisplayFailed +=
        {this, [this](std::string unit, MediationErrorInfo error, MediationAdInfo info) {
             PostDisplayFailed(std::move(unit), std::move(error), std::move(info)).Forget();
         }};
    callbacks.OnAdHidden += {this, [this](std::string unit, MediationAdInfo info) {
                                 PostHidden(std::move(unit), std::move(info)).Forget();
                             }};
    if (_format == MediationFormat::Rewarded) {
        callbacks.OnAdReceivedReward +=
            {this, [this](std::string unit, MediationReward reward, MediationAdInfo info) {
                 PostReward(std::move(unit), std::move(reward), std::move(info)).Forget();
             }};
    }
    callbacks.OnAdClicked += {this, [this](std::string unit, MediationAdInfo info) {
                                  PostClicked(std::move(unit), std::move(info)).Forget();
                              }};
    callbacks.OnAdRevenuePaid += {this, [this](std::string unit, MediationAdInfo info) {
                                      PostRevenuePaid(std::move(unit), std::move(info)).Forget();
                                  }};
}

Task<> ProviderAdFullscreenInternal::PostLoaded(std::string adUnit, MediationAdInfo info) {
    co_await NextFrame();
    OnAdLoadedEvent(std::move(adUnit), std::move(info));
}

Task<> ProviderAdFullscreenInternal::PostLoadFailed(std::string adUnit, MediationErrorInfo error) {
    co_await NextFrame();
    OnAdLoadFailedEvent(std::move(adUnit), std::move(error));
}

Task<> ProviderAdFullscreenInternal::PostDisplayFailed(std::string adUnit, MediationErrorInfo error,
                                                       MediationAdInfo info) {
    co_await NextFrame();
    OnAdDisplayFailedEvent(std::move(adUnit), std::move(error), std::move(info));
}

Task<> ProviderAdFullscreenInternal::PostHidden(std::string adUnit, MediationAdInfo info) {
    co_await NextFrame();
    OnAdHiddenEvent(std::move(adUnit), std::move(info));
}

Task<> ProviderAdFullscreenInternal::PostReward(std::string adUnit, MediationReward reward,
                                                MediationAdInfo info) {
    co_await NextFrame();
    OnAdReceivedRewardEvent(std::move(adUnit), std::move(reward), std::move(info));
}

Task<> ProviderAdFullscreenInternal::PostClicked(std::string adUnit, MediationAdInfo info) {
    co_await NextFrame();
    OnAdClickedEvent(std::move(adUnit), std::move(info));
}

Task<> ProviderAdFullscreenInternal::PostRevenuePaid(std::string adUnit, MediationAdInfo info) {
    co_await NextFrame();
    OnAdRevenuePaidEvent(std::move(adUnit), std::move(info));
}

std::string_view ProviderAdFullscreenInternalInterstitial::GetSuccessResponse() const {
    return KeyAdResult::AdHidden;
}

std::string_view ProviderAdFullscreenInternalRewarded::GetSuccessResponse() const {
    return KeyAdResult::AdReward;
}

}  // namespace jigsaw::inline features
