// The outside library that tells which campaign brought the player, and gives the device its id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {

/// May be called on any thread.
class IAttributionConversionCallbacks {
public:
    virtual ~IAttributionConversionCallbacks() = default;

    virtual void onInstallData(std::string_view conversionData) = 0;
    virtual void onInstallDataError(std::string_view /*error*/) {}
    virtual void onAppOpen(std::string_view /*attributionData*/) {}
    virtual void onAppOpenError(std::string_view /*error*/) {}
};

class IAttributionSdk {
public:
    using Params = OrderedMap<std::string, std::string>;
    enum class PurchaseKind { AutoRenewableSubscriptions, InAppPurchases };

    virtual ~IAttributionSdk() = default;

    virtual void Initialize(std::string_view sdkKey, std::string_view appId,
                            IAttributionConversionCallbacks& callbacks) = 0;
    virtual void SetHost(std::string_view hostPrefix, std::string_view hostName) = 0;

    /// From now on it reports the revenue of these purchases in the device's app store by itself.
    virtual void BuildPurchaseReporter(const std::vector<PurchaseKind>& kinds) = 0;
    virtual void Start() = 0;
    virtual void StartAdRevenue(bool isDebug) = 0;

    virtual std::optional<std::string> GetDeviceId() = 0;

    /// A callback's text as an object. Throws for a malformed one. Usable from any thread.
    virtual Json ParseCallbackText(std::string_view text) const = 0;

    virtual void SendEvent(std::string_view name, const Params& params) = 0;

    /// Of one paid impression that came through the game's ad mediation.
    virtual void LogAdRevenue(std::string_view monetizationNetwork, double revenue, std::string_view currency,
                              const Params& params) = 0;
};

/// A stand-in that sends nothing anywhere: see `StandInJournal`. The device's id and the time of the install
/// last as long as the preferences.
class AttributionStandIn final : public IAttributionSdk {
public:
    void Initialize(std::string_view sdkKey, std::string_view appId,
                    IAttributionConversionCallbacks& callbacks) override;
    void SetHost(std::string_view, std::string_view) override {}
    void BuildPurchaseReporter(const std::vector<PurchaseKind>&) override {}
    void Start() override;
    void StartAdRevenue(bool) override {}

    std::optional<std::string> GetDeviceId() override;
    Json ParseCallbackText(std::string_view text) const override;
    void SendEvent(std::string_view name, const Params& params) override;
    void LogAdRevenue(std::string_view monetizationNetwork, double revenue, std::string_view currency,
                      const Params& params) override;

private:
    StandInJournal _journal{"attribution"};
    IAttributionConversionCallbacks* _callbacks = nullptr;
};

}  // namespace jigsaw::inline platform
