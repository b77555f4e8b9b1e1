/*
 * Carries one banner bid from the ads-initialized event to a local parameter on the mediation's
 * banner. The event leads to RequestBanner, which builds and loads a request, and its callbacks
 * write either the response or the error under the ad unit that MainBannerAdUnit finds at that
 * moment. Without such an ad unit the outcome is dropped.
 */
#include "features/ads/banner/controller_banner_bidding.hpp"

#include "features/ads/banner/strategy_display_banner.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

// Defined here because the header only forward-declares the request type, which unique_ptr must
// see whole to delete.
ControllerBannerBidding::~ControllerBannerBidding() = default;

void ControllerBannerBidding::Initialize() {
    _eventBus.Register<EventAdsInitialized>({this, [this](const EventAdsInitialized&) { RequestBanner(); }});
}

void ControllerBannerBidding::RequestBanner() {
    if (!_bidding.IsInitialized()) return;
    const std::string slotId = _providerAdUnit.GetAdUnit().value_or("");
    const bool tablet = _mediation.IsTablet();
    // The assignment below frees the old request only after the new one is made, so its fetch
    // manager is destroyed first.
    if (_request) _request->DestroyFetchManager();
    _request = _bidding.CreateBannerRequest(tablet ? 728 : 320, tablet ? 90 : 50, slotId);
    _request->SetOnFailure({this, &ControllerBannerBidding::OnBidFailed});
    _request->SetOnSuccess({this, &ControllerBannerBidding::OnBid});
    // Both callbacks are set before the load, so that no outcome can arrive without a receiver.
    _request->Load();
}

std::optional<std::string> ControllerBannerBidding::MainBannerAdUnit() const {
    for (IProviderBannerAd* provider : _providers) {
        const ContainerBannerAdInfo info = provider->GetAds();
        if (info.bannerType == "network") return info.adUnit;
    }
    return std::nullopt;
}

void ControllerBannerBidding::OnBid(std::string payload) {
    if (const auto adUnit = MainBannerAdUnit())
        _mediation.SetBannerLocalExtraParameter(*adUnit, IAdMediation::KeyBiddingResponse,
                                                std::move(payload));
}

void ControllerBannerBidding::OnBidFailed(std::string error) {
    if (const auto adUnit = MainBannerAdUnit())
        _mediation.SetBannerLocalExtraParameter(*adUnit, IAdMediation::KeyBiddingError, std::move(error));
}

}  // namespace jigsaw::inline features
