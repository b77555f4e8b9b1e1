// The starts of the two ad SDKs, in the order in which `ServiceAds` calls them.
#pragma once

#include <optional>
#include <string>

#include "app/values/provider_value.hpp"
#include "engine/task/task.hpp"
#include "features/ads/core/service_ads.hpp"

namespace jigsaw::inline platform {
class IAdMediation;
class IAdBidding;
struct MediationSdkConfiguration;
}  // namespace jigsaw::inline platform

namespace jigsaw::inline services {
class IServiceUserProfile;
}

namespace jigsaw::inline features {

class IConfigAdsCore;

/// The keys come from the settings.
struct ConfigAdsSDK {
    std::string sdkKey;
};

/// The pre-bidding SDK's app key. The ads installer hands it on as `ConfigAdsBannerBidding`.
struct ConfigAdsBidding {
    std::string sdkKey;
};
using ConfigAdsBannerBidding = ConfigAdsBidding;

/// Hands the SDK the player's id and the ad settings' parameters, then starts it and waits, however long it
/// takes, for its report.
class HandlerAdsInitializationMediation final : public IHandlerAdsInitialization,
                                                public IHandlerAdsRuntimeConfig,
                                                public Owner {
public:
    HandlerAdsInitializationMediation(IServiceUserProfile& userProfile,
                                      IProviderShared<IConfigAdsCore>& config, ConfigAdsSDK configSdk,
                                      IProviderValue<std::string>& keywords, IAdMediation& mediation)
        : _userProfile(userProfile),
          _config(config),
          _configSdk(std::move(configSdk)),
          _keywords(keywords),
          _mediation(mediation) {}

    Task<> Initialize() override;
    void SetLocationTracking(bool) override {}
    void SetVerboseLogging(bool value) override;

private:
    void OnSdkInitialized(MediationSdkConfiguration configuration);

    IServiceUserProfile& _userProfile;
    IProviderShared<IConfigAdsCore>& _config;
    ConfigAdsSDK _configSdk;
    IProviderValue<std::string>& _keywords;
    IAdMediation& _mediation;
    std::optional<TaskSource<>> _initialized;
};

/// Starts the pre-bidding SDK. Its failure is logged and keeps no ad from showing.
class HandlerAdsInitializationBidding final : public IHandlerAdsInitialization,
                                              public IHandlerAdsRuntimeConfig {
public:
    HandlerAdsInitializationBidding(ConfigAdsBidding config, IAdBidding& bidding)
        : _config(std::move(config)), _bidding(bidding) {}

    Task<> Initialize() override;
    void SetLocationTracking(bool value) override { _useGeoLocation = value; }
    void SetVerboseLogging(bool value) override { _verboseLogging = value; }

private:
    ConfigAdsBidding _config;
    IAdBidding& _bidding;
    bool _verboseLogging = false;
    bool _useGeoLocation = false;
};

}  // namespace jigsaw::inline features
