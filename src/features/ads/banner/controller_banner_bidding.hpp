// Asks the pre-bidding SDK for one bid on the main banner once the ad SDKs have started, and hands the
// outcome to the mediation's own auction for that banner.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/di/lifecycle.hpp"
#include "events/bus/event_bus.hpp"

namespace jigsaw::inline platform {
class IAdBidding;
class IAdBiddingBannerRequest;
class IAdMediation;
}  // namespace jigsaw::inline platform

namespace jigsaw::inline features {

class IProviderBannerAd;
class IProviderAdUnit;

class ControllerBannerBidding final : public IInitializable, public Owner {
public:
    ControllerBannerBidding(IEventBus& eventBus, std::vector<IProviderBannerAd*> providers,
                            IProviderAdUnit& providerAdUnit, IAdBidding& bidding, IAdMediation& mediation)
        : _eventBus(eventBus),
          _providers(std::move(providers)),
          _providerAdUnit(providerAdUnit),
          _bidding(bidding),
          _mediation(mediation) {}
    ~ControllerBannerBidding() override;

    void Initialize() override;

private:
    void RequestBanner();
    /// The ad unit of the first "network" banner, if any.
    std::optional<std::string> MainBannerAdUnit() const;
    void OnBid(std::string payload);
    void OnBidFailed(std::string error);

    IEventBus& _eventBus;
    std::vector<IProviderBannerAd*> _providers;
    IProviderAdUnit& _providerAdUnit;
    IAdBidding& _bidding;
    IAdMediation& _mediation;
    /// Kept until the next request replaces it.
    std::unique_ptr<IAdBiddingBannerRequest> _request;
};

}  // namespace jigsaw::inline features
