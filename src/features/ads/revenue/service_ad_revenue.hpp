#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/provider_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/ad_events.hpp"
#include "services/analytics/conversion/handler_event_conversion_sent.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline platform {
class IAttributionSdk;
}

namespace jigsaw::inline services {
class IServiceSession;
class IServiceAppLaunch;
}  // namespace jigsaw::inline services

namespace jigsaw::inline features {

/// Revenue summed by ad format, and the conversion events that it has set off.
class StateAdsRevenue {
public:
    static void Describe(Fields<StateAdsRevenue>& fields);

    double GetRevenueCumulative(std::string_view adFormat) const;
    void SetRevenueCumulative(std::string_view adFormat, double value);
    double GetAllRevenueCumulative() const;
    std::vector<std::string> GetCollectedAdTypes() const;
    const OrderedMap<std::string, double>& GetRevenuesMap() const { return _revenueCumulative; }

    const std::optional<std::string>& GetCurrency() const { return _currency; }
    void SetCurrency(std::string currency) { _currency = std::move(currency); }

    bool IsEventSent(std::string_view eventId) const;
    void SetEventSent(std::string_view eventId, bool value);

    /// Keeps the currency.
    void Clear();

    /// What the record and its texts and items take in memory.
    std::size_t HeldBytes() const;

private:
    OrderedMap<std::string, bool> _eventsSent;
    OrderedMap<std::string, double> _revenueCumulative;
    std::optional<std::string> _currency;
};

class IServiceAdRevenue {
public:
    virtual ~IServiceAdRevenue() = default;

    /// Hands a paid impression to every receiver, and then raises `EventAdRevenue`.
    virtual void RaiseAdRevenue(std::string_view adFormat, const ContainerAdInfo& info) = 0;
    /// Empty when no receiver keeps a record of that key.
    virtual StateAdsRevenue GetStateAdRevenue(std::string_view keyState) const = 0;
};

class IHandlerAdRevenue {
public:
    virtual ~IHandlerAdRevenue() = default;

    virtual void OnReceivedRevenue(const EventAdRevenue& event) = 0;
    virtual bool CanGetState(std::string_view /*keyState*/) const { return false; }
    virtual StateAdsRevenue GetStateRevenue() const { return {}; }
};

class ServiceAdRevenue final : public IServiceAdRevenue {
public:
    ServiceAdRevenue(std::vector<IHandlerAdRevenue*> handlers, IEventBus& eventBus)
        : _handlers(std::move(handlers)), _eventBus(eventBus) {}

    void RaiseAdRevenue(std::string_view adFormat, const ContainerAdInfo& info) override;
    StateAdsRevenue GetStateAdRevenue(std::string_view keyState) const override;

private:
    std::vector<IHandlerAdRevenue*> _handlers;
    IEventBus& _eventBus;
};

/// Adds every impression to its saved sums. It also decides which revenue conversion events may still go out:
/// each of its set at most once.
class HandlerAdRevenueAllTime final : public IHandlerAdRevenue, public IHandlerEventConversionSent {
public:
    HandlerAdRevenueAllTime(IStorage<StateAdsRevenue>& storage, std::string keyState,
                            std::vector<std::string> eventsConversion)
        : _storage(storage), _keyState(std::move(keyState)), _eventsConversion(std::move(eventsConversion)) {}

    void OnReceivedRevenue(const EventAdRevenue& event) override;
    bool CanGetState(std::string_view keyState) const override { return keyState == _keyState; }
    StateAdsRevenue GetStateRevenue() const override { return _storage.Get(_keyState); }

    bool CanHandleShouldSendEvent(std::string_view eventId) const override;
    bool ShouldSendEvent(std::string_view eventId) const override;
    void SetEventSent(std::string_view eventId) override;

private:
    IStorage<StateAdsRevenue>& _storage;
    std::string _keyState;
    std::vector<std::string> _eventsConversion;
};

/// The sums of the running session: emptied whenever a session starts.
class HandlerAdRevenueSession final : public IHandlerAdRevenue, public Owner {
public:
    HandlerAdRevenueSession(IStorage<StateAdsRevenue>& storage, IServiceSession& session,
                            std::string keyState);

    void OnReceivedRevenue(const EventAdRevenue& event) override;
    bool CanGetState(std::string_view keyState) const override { return keyState == _keyState; }
    StateAdsRevenue GetStateRevenue() const override { return _storage.Get(_keyState); }

private:
    IStorage<StateAdsRevenue>& _storage;
    std::string _keyState;
};

/// The sums of the first whole day after the first launch, by the game's clock. Later impressions are left
/// out, and the sums are kept.
class HandlerAdRevenueFirstDay final : public IHandlerAdRevenue {
public:
    HandlerAdRevenueFirstDay(IStorage<StateAdsRevenue>& storage, IServiceAppLaunch& appLaunch,
                             IProviderTime& providerTime, std::string keyState)
        : _storage(storage),
          _appLaunch(appLaunch),
          _providerTime(providerTime),
          _keyState(std::move(keyState)) {}

    void OnReceivedRevenue(const EventAdRevenue& event) override;
    bool CanGetState(std::string_view keyState) const override { return keyState == _keyState; }
    StateAdsRevenue GetStateRevenue() const override { return _storage.Get(_keyState); }

private:
    IStorage<StateAdsRevenue>& _storage;
    IServiceAppLaunch& _appLaunch;
    IProviderTime& _providerTime;
    std::string _keyState;
};

/// Tells the attribution service of each paid impression.
class HandlerAdRevenueAttribution final : public IHandlerAdRevenue {
public:
    explicit HandlerAdRevenueAttribution(IAttributionSdk& attribution) : _attribution(attribution) {}

    void OnReceivedRevenue(const EventAdRevenue& event) override;

private:
    IAttributionSdk& _attribution;
};

}  // namespace jigsaw::inline features
