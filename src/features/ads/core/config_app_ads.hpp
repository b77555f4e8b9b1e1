// The remote tuning of the ads. Take an `IProviderShared<ConfigAppAds>&`.
#pragma once

#include <string>
#include <string_view>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/conditions/condition.hpp"

namespace jigsaw::inline features {

/// More than these seconds must have passed since the first launch, and since this one.
struct ConfigAdAvailableDelay {
    int delayAfterInstallSec = 0;
    int delayAfterStartSessionSec = 0;

    static void Describe(Fields<ConfigAdAvailableDelay>& fields);
};

struct ConfigAdAvailableByLevels {
    int minLevelsCompleted = 0;

    static void Describe(Fields<ConfigAdAvailableByLevels>& fields);
};

struct ConfigAppInterstitial : ConfigAdAvailableByLevels, ConfigAdAvailableDelay {
    /// Both count from the start of the previous ad.
    int cooldownSec = 0;
    int cooldownResetAfterRewardedSec = 0;
    /// How long the game must have been in the background for an ad on coming back.
    int delayAfterExpandGameSec = 0;
    /// The longest that a puzzle's start waits for its ad to become ready.
    float durationWaitBeforeScreenLoadSec = 0;
    float durationWaitDuringScreenLoadSec = 0;

    static void Describe(Fields<ConfigAppInterstitial>& fields);
};

struct ConfigAppBanner : ConfigAdAvailableByLevels, ConfigAdAvailableDelay {
    bool placeholderActive = false;
    bool adaptive = false;

    static void Describe(Fields<ConfigAppBanner>& fields);
};

struct ConfigAppRewardedScreenShop {
    /// The ads for coins that the shop allows before its cooldown starts.
    int dailyShowLimit = 0;

    static void Describe(Fields<ConfigAppRewardedScreenShop>& fields);
};

struct ConfigAppRewarded : ConfigAdAvailableDelay {
    /// So long after its start an ad pays even without a report of the reward. At 0 rewards need no ad.
    int successAfterSec = 0;
    ConfigAppRewardedScreenShop screenShop;

    static void Describe(Fields<ConfigAppRewarded>& fields);
};

struct ConfigAppAds {
    std::string userSegment;
    /// Handed to the mediation SDK at its start.
    OrderedMap<std::string, std::string> extraParams;
    OrderedMap<std::string, bool> mapPlacementsActive;
    ConfigAppInterstitial Interstitial;
    ConfigAppBanner Banner;
    ConfigAppRewarded Rewarded;

    bool GetPlacementActiveOrDefault(std::string_view placement, bool defaultValue) const;

    /// Null for a format that has no such rule.
    const ConfigAdAvailableDelay* GetConfigAdAvailableDelay(std::string_view adFormat) const;
    const ConfigAdAvailableByLevels* GetConfigAdAvailableByLevels(std::string_view adFormat) const;

    static void Describe(Fields<ConfigAppAds>& fields);
};

class IProviderConfigRewardedEnabled {
public:
    virtual ~IProviderConfigRewardedEnabled() = default;

    /// While false, interstitials serve the rewarded requests.
    virtual bool Available() const = 0;
};

class ProviderConfigRewardedEnabled final : public IProviderConfigRewardedEnabled {
public:
    explicit ProviderConfigRewardedEnabled(IProviderValue<bool>& enabled) : _enabled(enabled) {}

    bool Available() const override { return _enabled.Value(); }

private:
    IProviderValue<bool>& _enabled;
};

class ConditionBannerAdaptive final : public ICondition<> {
public:
    explicit ConditionBannerAdaptive(IProviderShared<ConfigAppAds>& config) : _config(config) {}

    bool IsSatisfied() const override { return _config.Value()->Banner.adaptive; }

private:
    IProviderShared<ConfigAppAds>& _config;
};

}  // namespace jigsaw::inline features
