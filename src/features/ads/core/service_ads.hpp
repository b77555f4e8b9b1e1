#pragma once

#include <vector>

#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"
#include "events/conditions/condition.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

struct KeyAdsCore {
    static constexpr auto StatePrefsKeySmartState = "StateAdsPreferences";
    static constexpr auto StateAdRevenueAllTime = "revenue_all_time";
};

/// Raised once, when every ad SDK has started.
struct EventAdsInitialized {};

/// Raised when the saves have loaded, and whenever a switch is set, also to what it was.
struct EventAdEnabledChanged {
    bool value = false;
};

/// Starts the ad SDKs and keeps the player's ad switches.
class IServiceAds {
public:
    virtual ~IServiceAds() = default;

    /// May never end, so nothing should wait for it.
    virtual Task<> Initialize() = 0;

    /// Whether interstitials and the banner may show. Rewarded ads do not depend on it.
    virtual bool AdsActive() const = 0;
    /// For testers: a full-screen ad succeeds at once, unseen.
    virtual bool AdsImmediate() const = 0;
    virtual void SetAdsActive(bool value) = 0;
    /// For testers: ads stay on although their removal was bought.
    virtual void SetAdsActiveForce(bool value) = 0;
    virtual void SetAdsImmediate(bool value) = 0;
    virtual bool AdsActiveForce() const = 0;
};

struct StateAdsPreferences {
    bool adsActiveForce = false;
    bool adsDeactivated = false;
    bool verboseLogging = false;
    bool adsImmediate = false;

    static void Describe(Fields<StateAdsPreferences>& fields);
};

/// The start of one SDK.
class IHandlerAdsInitialization {
public:
    virtual ~IHandlerAdsInitialization() = default;
    virtual Task<> Initialize() = 0;
};

class IHandlerAdsRuntimeConfig {
public:
    virtual ~IHandlerAdsRuntimeConfig() = default;
    virtual void SetLocationTracking(bool value) = 0;
    virtual void SetVerboseLogging(bool value) = 0;
};

class ServiceAds final : public IServiceAds, public Owner {
public:
    ServiceAds(IStorage<StateAdsPreferences>& storage,
               std::vector<IHandlerAdsInitialization*> initializations,
               std::vector<IHandlerAdsRuntimeConfig*> runtimeConfigs, IEventBus& eventBus);

    Task<> Initialize() override;
    bool AdsInitialized() const { return _adsInitialized; }

    bool AdsActive() const override;
    void SetAdsActive(bool value) override;
    bool AdsActiveForce() const override { return _storage.SmartState().Get().adsActiveForce; }
    void SetAdsActiveForce(bool value) override;
    bool AdsImmediate() const override { return _storage.SmartState().Get().adsImmediate; }
    void SetAdsImmediate(bool value) override;

private:
    void Store(bool StateAdsPreferences::* flag, bool value);
    void RaiseEnabledChanged();

    IStorage<StateAdsPreferences>& _storage;
    std::vector<IHandlerAdsInitialization*> _initializations;
    std::vector<IHandlerAdsRuntimeConfig*> _runtimeConfigs;
    IEventBus& _eventBus;
    bool _adsInitialized = false;
};

class ConditionAdsEnabled final : public ICondition<> {
public:
    explicit ConditionAdsEnabled(IServiceAds& serviceAds) : _serviceAds(serviceAds) {}

    bool IsSatisfied() const override { return _serviceAds.AdsActive(); }

private:
    IServiceAds& _serviceAds;
};

}  // namespace jigsaw::inline features
