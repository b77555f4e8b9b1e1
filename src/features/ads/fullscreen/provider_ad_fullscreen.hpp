// One full-screen format: the handler that keeps an ad of it loaded, the one that tells the bus what the SDK
// reported, and the provider that shows it and ends each show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

class IProviderAdFullscreenInternal;
class IProviderAdUnit;
class IServiceAdRevenue;
struct EventAdsInitialized;

class IHandlerAdFullscreenLoad {
public:
    virtual ~IHandlerAdFullscreenLoad() = default;
    virtual void Initialize() = 0;
};

/// Asks for the next ad when the SDK has started, and at once after every failed load, failed show and
/// closing of its format. The SDK spaces out the retries.
class HandlerAdFullscreenLoad final : public IHandlerAdFullscreenLoad, public Owner {
public:
    HandlerAdFullscreenLoad(IProviderAdUnit& providerAdUnit, IProviderAdFullscreenInternal& internal,
                            IEventBus& eventBus, IAdMediation& mediation, ConfigAdFormat configAdFormat)
        : _providerAdUnit(providerAdUnit),
          _providerAdFullscreenInternal(internal),
          _eventBus(eventBus),
          _mediation(mediation),
          _configAdFormat(std::move(configAdFormat)) {}

    void Initialize() override;

private:
    void OnAdsInitialized(const EventAdsInitialized&);
    void OnAdFailedToLoad(const EventAdFailedToLoad& event);
    void OnAdFailedToStart(const EventAdFailedToDisplay& event);
    void OnAdHidden(const EventAdFullscreenHidden& event);
    void LoadAd();
    bool Mine(std::string_view adFormat) const { return adFormat == _configAdFormat.AdFormat(); }

    IProviderAdUnit& _providerAdUnit;
    IProviderAdFullscreenInternal& _providerAdFullscreenInternal;
    IEventBus& _eventBus;
    IAdMediation& _mediation;
    ConfigAdFormat _configAdFormat;
};

class IHandlerAdFullscreenCallbacks {
public:
    virtual ~IHandlerAdFullscreenCallbacks() = default;
    virtual void Initialize() = 0;
};

/// Raises the adapter's events on the bus, tagged with its format, and hands paid impressions to the revenue.
class HandlerAdFullscreenCallbacks final : public IHandlerAdFullscreenCallbacks, public Owner {
public:
    HandlerAdFullscreenCallbacks(IProviderAdFullscreenInternal& internal, IEventBus& eventBus,
                                 IServiceAdRevenue& serviceAdRevenue, ConfigAdFormat configAdFormat)
        : _providerAdFullscreenInternal(internal),
          _eventBus(eventBus),
          _serviceAdRevenue(serviceAdRevenue),
          _configAdFormat(std::move(configAdFormat)) {}

    void Initialize() override;

private:
    // Each moves the adapter's report on by one more frame, and then raises it.
    Task<> OnAdLoadFailedEvent(MediationErrorInfo error);
    Task<> OnAdLoadedEvent(MediationAdInfo info);
    Task<> OnAdDisplayFailedEvent(MediationErrorInfo error, MediationAdInfo info);
    Task<> OnAdHiddenEvent(MediationAdInfo info);
    Task<> OnAdClickedEvent(MediationAdInfo info);
    Task<> OnAdRevenuePaidEvent(MediationAdInfo info);
    Task<> OnAdReceivedRewardEvent(MediationAdInfo info);

    void RaiseAdLoaded(const MediationAdInfo& info);
    void RaiseAdLoadFailed(const MediationErrorInfo& error);
    void RaiseAdDisplayFailed(const MediationErrorInfo& error, const MediationAdInfo& info);
    void RaiseAdHidden(const MediationAdInfo& info);
    void RaiseAdClicked(const MediationAdInfo& info);
    void RaiseAdRevenue(const MediationAdInfo& info);
    void RaiseAdReward(const MediationAdInfo& info);
    const std::string& Format() const { return _configAdFormat.AdFormat(); }

    IProviderAdFullscreenInternal& _providerAdFullscreenInternal;
    IEventBus& _eventBus;
    IServiceAdRevenue& _serviceAdRevenue;
    ConfigAdFormat _configAdFormat;
};

/// Whether the SDK holds a loaded ad, asked once a second of game time.
class ContainerAdFullscreenReady final : public Owner {
public:
    ContainerAdFullscreenReady(IProviderAdUnit& providerAdUnit, IProviderAdFullscreenInternal& internal)
        : _providerAdUnit(providerAdUnit), _providerAdFullscreenInternal(internal), _timeSpanSec(1) {}

    /// Asks every second, for as long as the game runs.
    void Run();
    bool IsAdReady() const { return _cacheAdReady; }

private:
    Task<> RunCheckAdReady();

    IProviderAdUnit& _providerAdUnit;
    IProviderAdFullscreenInternal& _providerAdFullscreenInternal;
    /// Of game time.
    double _timeSpanSec;
    bool _cacheAdReady = false;
};

/// Shows one format's ads. A show ends with the first report of its reward, its closing or its failure; the
/// caller resumes before "EventAdFinished" is raised, and may start the next show from there.
class ProviderAdFullscreen final : public IProviderAdFullscreen, public Owner {
public:
    ProviderAdFullscreen(IProviderAdUnit& providerAdUnit, IProviderAdFullscreenInternal& internal,
                         IEventBus& eventBus, IHandlerAdFullscreenCallbacks& callbacks,
                         IHandlerAdFullscreenLoad& load, ConfigAdFormat configAdFormat)
        : _providerAdUnit(providerAdUnit),
          _providerAdFullscreenInternal(internal),
          _eventBus(eventBus),
          _configAdFormat(std::move(configAdFormat)),
          _handlerAdFullscreenCallbacks(callbacks),
          _handlerAdFullscreenLoad(load),
          _containerAdFullscreenReady(providerAdUnit, internal) {}

    void Initialize() override;
    std::string_view GetAdFormat() const override { return _configAdFormat.AdFormat(); }
    bool IsAdReady(std::string_view placement) const override;
    Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) override;
    std::string_view GetSuccessResponse() const override;

private:
    void OnAdFailedToStart(const EventAdFailedToDisplay& event);
    void OnAdHidden(const EventAdFullscreenHidden& event);
    void OnAdReward(const EventAdFullscreenReward& event);
    void OnAdClicked(const EventAdClicked& event);
    void OnAdsInitialized(const EventAdsInitialized&);
    bool IsAdReadyInternal() const;
    void RaiseAdStarted(const std::string& adUnit, const std::string& placement);
    void RaiseAdFinished(const ContainerAdInfo& info, const ContainerAdErrorInfo& error,
                         ViewModelAd viewModel);
    void CompleteShow(std::string result, const ContainerAdInfo& info, const ContainerAdErrorInfo& error);
    bool Mine(std::string_view adFormat) const { return adFormat == _configAdFormat.AdFormat(); }

    IProviderAdUnit& _providerAdUnit;
    IProviderAdFullscreenInternal& _providerAdFullscreenInternal;
    IEventBus& _eventBus;
    ConfigAdFormat _configAdFormat;
    IHandlerAdFullscreenCallbacks& _handlerAdFullscreenCallbacks;
    IHandlerAdFullscreenLoad& _handlerAdFullscreenLoad;
    ContainerAdFullscreenReady _containerAdFullscreenReady;
    std::optional<TaskSource<std::optional<std::string>>> _tcs;
    std::optional<ViewModelAd> _viewModelAd;
};

}  // namespace jigsaw::inline features
