// The rules that decide whether a placement may show an ad now.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/date_time.hpp"
#include "engine/di/lifecycle.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

struct ConfigAppAds;
class IConfigAdsCore;
class IServiceAds;
class IServiceAdFullscreen;
class IServiceLevelStatistics;
class IServiceAdBanner;
}  // namespace jigsaw::inline features

namespace jigsaw::inline services {
class IServiceAppLaunch;
struct StateSession;
}  // namespace jigsaw::inline services

namespace jigsaw::inline features {

/// More than the format's delay must have passed since the first launch: none before it.
class HandlerAdPlacementAvailableWithInstallDelay final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableWithInstallDelay(IProviderShared<IConfigAdsCore>& config,
                                                IProviderTime& providerTime, IServiceAppLaunch& appLaunch)
        : _config(config), _providerTime(providerTime), _appLaunch(appLaunch) {}

    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IProviderShared<IConfigAdsCore>& _config;
    IProviderTime& _providerTime;
    IServiceAppLaunch& _appLaunch;
};

/// More than the format's delay must have passed since the game started.
class HandlerAdPlacementAvailableWithSessionDelay final : public IHandlerAdPlacementAvailable,
                                                          public IInitializable {
public:
    HandlerAdPlacementAvailableWithSessionDelay(IProviderShared<IConfigAdsCore>& config,
                                                IProviderTime& providerTime)
        : _config(config), _providerTime(providerTime) {}

    /// The run starts when the container does.
    void Initialize() override { _started = _providerTime.GetTimeNow(); }
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IProviderShared<IConfigAdsCore>& _config;
    IProviderTime& _providerTime;
    DateTime _started;
};

/// An interstitial on coming back to the game needs the game to have been away long enough.
class HandlerAdPlacementAvailableByPauseTime final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableByPauseTime(IProviderShared<ConfigAppAds>& config,
                                           IStorage<StateSession>& session)
        : _config(config), _session(session) {}

    bool CanHandleAdFormat(std::string_view adFormat, std::string_view adFormatLogical) const override;
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IStorage<StateSession>& _session;
};

/// A banner needs no loaded ad before it shows: the SDK fills it by itself.
class HandlerAdPlacementAvailableAdBannerLoaded final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableAdBannerLoaded(IServiceAdBanner& serviceAdBanner)
        : _serviceAdBanner(serviceAdBanner) {}

    bool CanHandleAdFormat(std::string_view adFormat, std::string_view adFormatLogical) const override;
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IServiceAdBanner& _serviceAdBanner;
};

/// A placement that the settings switch off.
class HandlerAdPlacementAvailableFromConfig final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableFromConfig(IProviderShared<IConfigAdsCore>& config)
        : _config(config) {}

    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                      std::string_view adFormatLogical) const override {
        return IsPlacementReady(adFormat, placement, adFormatLogical);
    }
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IProviderShared<IConfigAdsCore>& _config;
};

/// The player's ads switch, over interstitials and banners; rewarded requests pass whatever it says.
class HandlerAdPlacementAvailableFromServiceAds final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableFromServiceAds(IServiceAds& serviceAds) : _serviceAds(serviceAds) {}

    bool CanHandleAdFormat(std::string_view adFormat, std::string_view adFormatLogical) const override;
    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                      std::string_view adFormatLogical) const override {
        return IsPlacementReady(adFormat, placement, adFormatLogical);
    }
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IServiceAds& _serviceAds;
};

/// A full-screen ad is loaded. Waiting may load one.
class HandlerAdPlacementAvailableAdFullscreenLoaded final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableAdFullscreenLoaded(IServiceAdFullscreen& serviceAdFullscreen)
        : _serviceAdFullscreen(serviceAdFullscreen) {}

    bool CanHandleAdFormat(std::string_view adFormat, std::string_view adFormatLogical) const override;
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IServiceAdFullscreen& _serviceAdFullscreen;
};

/// Enough puzzles completed overall; rewarded requests have no such rule.
class HandlerAdPlacementAvailableByLevels final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableByLevels(IProviderShared<ConfigAppAds>& config,
                                        IServiceLevelStatistics& levelStatistics)
        : _config(config), _levelStatistics(levelStatistics) {}

    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                      std::string_view adFormatLogical) const override {
        return IsPlacementReady(adFormat, placement, adFormatLogical);
    }
    bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                          std::string_view adFormatLogical) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IServiceLevelStatistics& _levelStatistics;
};

/// Which format a cooldown holds back, and the format whose start begins it.
struct ConfigCooldownFromAdFormat {
    std::string adFormatTarget;
    std::string adFormatCooldownFrom;
};

/// One cooldown of a format.
class IContainerAdCooldown {
public:
    virtual ~IContainerAdCooldown() = default;

    /// The format that the cooldown holds back.
    virtual std::string_view AdFormat() const = 0;
    /// Starts listening for the starts of ads.
    virtual void Initialize() = 0;
    virtual bool IsCooldownReady() const = 0;
};

/// Runs from the start of each ad of one format. The start is kept in memory only, so that every launch
/// begins ready; the length is read at every check, so that a new remote value applies at once.
class ContainerAdCooldownFromAdFormat final : public IContainerAdCooldown, public Owner {
public:
    ContainerAdCooldownFromAdFormat(IProviderValue<TimeSpan>& providerValueCooldown, IEventBus& eventBus,
                                    IProviderTime& providerTime, ConfigCooldownFromAdFormat config)
        : _providerValueCooldown(providerValueCooldown),
          _eventBus(eventBus),
          _providerTime(providerTime),
          _adFormatCooldownFrom(std::move(config.adFormatCooldownFrom)),
          _adFormat(std::move(config.adFormatTarget)) {}

    std::string_view AdFormat() const override { return _adFormat; }
    void Initialize() override;
    bool IsCooldownReady() const override;

private:
    IProviderValue<TimeSpan>& _providerValueCooldown;
    IEventBus& _eventBus;
    IProviderTime& _providerTime;
    std::string _adFormatCooldownFrom;
    std::optional<DateTime> _dateTimeShowStarted;
    std::string _adFormat;
};

/// Holds back its cooldown's format until the cooldown is over. Waiting always pays: the cooldown runs out.
class HandlerAdPlacementAvailableFromCooldown final : public IHandlerAdPlacementAvailable,
                                                      public IInitializable {
public:
    explicit HandlerAdPlacementAvailableFromCooldown(IContainerAdCooldown& cooldown) : _cooldown(cooldown) {}

    void Initialize() override { _cooldown.Initialize(); }
    bool CanHandleAdFormat(std::string_view, std::string_view adFormatLogical) const override {
        return adFormatLogical == _cooldown.AdFormat();
    }
    bool IsPlacementReady(std::string_view, std::string_view, std::string_view) const override {
        return _cooldown.IsCooldownReady();
    }

private:
    IContainerAdCooldown& _cooldown;
};

/// The lengths of the two interstitial cooldowns, read from the ad settings at every check.
struct FactoryCooldownInter {
    static std::shared_ptr<IProviderValue<TimeSpan>> Create(IProviderShared<ConfigAppAds>& config);
};

struct FactoryCooldownInterFromRewarded {
    static std::shared_ptr<IProviderValue<TimeSpan>> Create(IProviderShared<ConfigAppAds>& config);
};

}  // namespace jigsaw::inline features
