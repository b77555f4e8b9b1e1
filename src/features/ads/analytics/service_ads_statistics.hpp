#pragma once

#include <string_view>

#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

/// The counts are of paid impressions.
struct StateAdsStatistics {
    int countInterstitialShown = 0;
    int countRewardedShown = 0;
    int countBannerShown = 0;
    bool purchasedNoAds = false;

    static void Describe(Fields<StateAdsStatistics>& fields);
};

/// What the analytics know of the player's ads. An unknown format is counted nowhere.
class IServiceAdsStatistics {
public:
    virtual ~IServiceAdsStatistics() = default;

    virtual void SetCountAdsShown(std::string_view adFormat, int count) = 0;
    virtual void IncrementCountAdsShown(std::string_view adFormat) = 0;
    virtual int GetCountAdsShown(std::string_view adFormat) const = 0;

    /// Set it before switching the ads off, which is when the user property is updated.
    virtual void SetPurchasedNoAds(bool value) = 0;
    virtual bool IsPurchasedNoAds() const = 0;

    virtual StateAdsStatistics GetState() const = 0;
};

class ServiceAdsStatistics final : public IServiceAdsStatistics {
public:
    explicit ServiceAdsStatistics(IStorage<StateAdsStatistics>& storage) : _storage(storage) {}

    void SetCountAdsShown(std::string_view adFormat, int count) override;
    void IncrementCountAdsShown(std::string_view adFormat) override;
    int GetCountAdsShown(std::string_view adFormat) const override;
    void SetPurchasedNoAds(bool value) override;
    bool IsPurchasedNoAds() const override { return GetState().purchasedNoAds; }
    StateAdsStatistics GetState() const override { return _storage.SmartState().Get(); }

private:
    IStorage<StateAdsStatistics>& _storage;
};

}  // namespace jigsaw::inline features
