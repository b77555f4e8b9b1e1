// The rules that decide whether a placement may show an ad now.
#pragma once

#include <functional>
#include <optional>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/date_time.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "storage/states/storage.hpp"

namespace jigsaw::inline features {

struct ConfigAppAds;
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
    HandlerAdPlacementAvailableWithInstallDelay(IProviderShared<ConfigAppAds>& config,
                                                IProviderTime& providerTime, IServiceAppLaunch& appLaunch)
        : _config(config), _providerTime(providerTime), _appLaunch(appLaunch) {}

    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IProviderTime& _providerTime;
    IServiceAppLaunch& _appLaunch;
};

/// More than the format's delay must have passed since the game started.
class HandlerAdPlacementAvailableWithSessionDelay final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableWithSessionDelay(IProviderShared<ConfigAppAds>& config,
                                                IProviderTime& providerTime)
        : _config(config), _providerTime(providerTime), _started(providerTime.GetTimeNow()) {}

    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IProviderTime& _providerTime;
    DateTime _started;
};

/// An interstitial on coming back to the game needs the game to have been away long enough.
class HandlerAdPlacementAvailableByPauseTime final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableByPauseTime(IProviderShared<ConfigAppAds>& config,
                                           IStorage<StateSession>& session, IProviderTime& providerTime)
        : _config(config), _session(session), _providerTime(providerTime) {}

    bool CanHandleAdFormat(const RequestAdPlacement& request) const override;
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IStorage<StateSession>& _session;
    IProviderTime& _providerTime;
};

/// A banner needs no loaded ad before it shows: the SDK fills it by itself.
class HandlerAdPlacementAvailableAdBannerLoaded final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableAdBannerLoaded(IServiceAdBanner& serviceAdBanner)
        : _serviceAdBanner(serviceAdBanner) {}

    bool CanHandleAdFormat(const RequestAdPlacement& request) const override;
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IServiceAdBanner& _serviceAdBanner;
};

/// A placement that the settings switch off.
class HandlerAdPlacementAvailableFromConfig final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableFromConfig(IProviderShared<ConfigAppAds>& config) : _config(config) {}

    bool ShouldWaitPlacementToBeReady(const RequestAdPlacement& request) const override {
        return IsPlacementReady(request);
    }
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
};

/// The player's ads switch. Rewarded requests pass whatever it says.
class HandlerAdPlacementAvailableFromServiceAds final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableFromServiceAds(IServiceAds& serviceAds) : _serviceAds(serviceAds) {}

    bool CanHandleAdFormat(const RequestAdPlacement& request) const override;
    bool ShouldWaitPlacementToBeReady(const RequestAdPlacement& request) const override {
        return IsPlacementReady(request);
    }
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IServiceAds& _serviceAds;
};

/// A full-screen ad is loaded. Waiting may load one.
class HandlerAdPlacementAvailableAdFullscreenLoaded final : public IHandlerAdPlacementAvailable {
public:
    explicit HandlerAdPlacementAvailableAdFullscreenLoaded(IServiceAdFullscreen& serviceAdFullscreen)
        : _serviceAdFullscreen(serviceAdFullscreen) {}

    bool CanHandleAdFormat(const RequestAdPlacement& request) const override;
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IServiceAdFullscreen& _serviceAdFullscreen;
};

/// Enough puzzles completed overall; rewarded requests have no such rule.
class HandlerAdPlacementAvailableByLevels final : public IHandlerAdPlacementAvailable {
public:
    HandlerAdPlacementAvailableByLevels(IProviderShared<ConfigAppAds>& config,
                                        IServiceLevelStatistics& levelStatistics)
        : _config(config), _levelStatistics(levelStatistics) {}

    bool ShouldWaitPlacementToBeReady(const RequestAdPlacement& request) const override {
        return IsPlacementReady(request);
    }
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderShared<ConfigAppAds>& _config;
    IServiceLevelStatistics& _levelStatistics;
};

/// Holds back one format for a while after an ad of some format started. Kept in memory: a restart ends it.
class HandlerAdPlacementAvailableFromCooldown final : public IHandlerAdPlacementAvailable, public Owner {
public:
    using Duration = std::function<int(const ConfigAppAds&)>;

    HandlerAdPlacementAvailableFromCooldown(IEventBus& eventBus, IProviderTime& providerTime,
                                            IProviderShared<ConfigAppAds>& config, std::string adFormatFrom,
                                            std::string adFormatTarget, Duration durationSec);

    bool CanHandleAdFormat(const RequestAdPlacement& request) const override {
        return request.adFormatLogical == _adFormatTarget;
    }
    bool ShouldWaitPlacementToBeReady(const RequestAdPlacement& request) const override {
        return IsPlacementReady(request);
    }
    bool IsPlacementReady(const RequestAdPlacement& request) const override;

private:
    IProviderTime& _providerTime;
    IProviderShared<ConfigAppAds>& _config;
    std::string _adFormatFrom;
    std::string _adFormatTarget;
    Duration _durationSec;
    std::optional<DateTime> _started;
};

}  // namespace jigsaw::inline features
