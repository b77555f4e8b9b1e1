// The remote tuning of the ads. Take an `IProviderShared<ConfigAppAds>&`.
#pragma once

#include <string>
#include <string_view>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/conditions/condition.hpp"

namespace jigsaw::inline features {

/// A format's delays: more than these seconds must have passed since the first launch, and since this one.
class IConfigAdAvailableDelay {
public:
    virtual ~IConfigAdAvailableDelay() = default;
    virtual int SessionDelaySec() const = 0;
    virtual int InstallDelaySec() const = 0;
};

/// The puzzles to complete overall before a format may show.
class IConfigAdAvailableByLevels {
public:
    virtual ~IConfigAdAvailableByLevels() = default;
    virtual int MinLevelsCompleted() const = 0;
};

/// How long the game must have been away for an interstitial on coming back.
class IConfigAdAvailableByAppPauseDelay {
public:
    virtual ~IConfigAdAvailableByAppPauseDelay() = default;
    virtual int DelayAfterExpandGameSec() const = 0;
};

/// What the ad core reads of the ad settings.
class IConfigAdsCore {
public:
    virtual ~IConfigAdsCore() = default;

    /// Handed to the mediation SDK at its start.
    virtual const OrderedMap<std::string, std::string>& ExtraParams() const = 0;
    virtual bool GetPlacementActiveOrDefault(std::string_view placement, bool defaultValue) const = 0;
    /// Null for a format that has no delays.
    virtual const IConfigAdAvailableDelay* GetConfigAdAvailableDelay(std::string_view adFormat) const = 0;
};

struct ConfigAppInterstitial final : IConfigAdAvailableDelay,
                                     IConfigAdAvailableByLevels,
                                     IConfigAdAvailableByAppPauseDelay {
    int minLevelsCompleted = 0;
    int delayAfterInstallSec = 0;
    int delayAfterStartSessionSec = 0;
    /// Both count from the start of the previous ad.
    int cooldownSec = 0;
    int cooldownResetAfterRewardedSec = 0;
    int delayAfterExpandGameSec = 0;
    /// The longest that a puzzle's start waits for its ad to become ready.
    float durationWaitBeforeScreenLoadSec = 0;
    float durationWaitDuringScreenLoadSec = 0;

    int SessionDelaySec() const override { return delayAfterStartSessionSec; }
    int InstallDelaySec() const override { return delayAfterInstallSec; }
    int MinLevelsCompleted() const override { return minLevelsCompleted; }
    int DelayAfterExpandGameSec() const override { return delayAfterExpandGameSec; }

    static void Describe(Fields<ConfigAppInterstitial>& fields);
};

struct ConfigAppBanner final : IConfigAdAvailableDelay, IConfigAdAvailableByLevels {
    int minLevelsCompleted = 0;
    int delayAfterInstallSec = 0;
    int delayAfterStartSessionSec = 0;
    bool placeholderActive = false;
    bool adaptive = false;

    int SessionDelaySec() const override { return delayAfterStartSessionSec; }
    int InstallDelaySec() const override { return delayAfterInstallSec; }
    int MinLevelsCompleted() const override { return minLevelsCompleted; }

    static void Describe(Fields<ConfigAppBanner>& fields);
};

struct ConfigAppRewardedScreenShop {
    /// The ads for coins that the shop allows before its cooldown starts.
    int dailyShowLimit = 0;

    static void Describe(Fields<ConfigAppRewardedScreenShop>& fields);
};

struct ConfigAppRewarded final : IConfigAdAvailableDelay {
    /// So long after its start an ad pays even without a report of the reward. At 0 rewards need no ad.
    int successAfterSec = 0;
    int delayAfterInstallSec = 0;
    int delayAfterStartSessionSec = 0;
    ConfigAppRewardedScreenShop screenShop;

    int SessionDelaySec() const override { return delayAfterStartSessionSec; }
    int InstallDelaySec() const override { return delayAfterInstallSec; }

    static void Describe(Fields<ConfigAppRewarded>& fields);
};

/// "vq_ad_settings". The core reads it as `IConfigAdsCore`, the game's own rules as a whole.
struct ConfigAppAds final : IConfigAdsCore {
    std::string userSegment;
    OrderedMap<std::string, std::string> extraParams;
    OrderedMap<std::string, bool> mapPlacementsActive;
    ConfigAppInterstitial Interstitial;
    ConfigAppBanner Banner;
    ConfigAppRewarded Rewarded;

    /// Read and kept; nothing acts on it.
    const std::string& UserSegment() const { return userSegment; }
    const OrderedMap<std::string, std::string>& ExtraParams() const override { return extraParams; }
    bool GetPlacementActiveOrDefault(std::string_view placement, bool defaultValue) const override;
    const IConfigAdAvailableDelay* GetConfigAdAvailableDelay(std::string_view adFormat) const override;
    /// Null for a format that has no such rule: rewarded ads have none.
    const IConfigAdAvailableByLevels* GetConfigAdAvailableByLevels(std::string_view adFormat) const;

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
