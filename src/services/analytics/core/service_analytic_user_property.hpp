// User properties: named values that describe the player, which a service attaches to all that it reports
// later.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/task/task.hpp"

namespace jigsaw::inline services {

struct KeyAnalyticUserProfile {
    static constexpr auto AttributionId = "attribution_id";
    static constexpr auto MetricsId = "mt_device_id";
    static constexpr auto AttributionMediaSource = "attribution_media_source";
    static constexpr auto AttributionCampaign = "attribution_campaign";
    static constexpr auto InstallDate = "install_date";
    static constexpr auto AbSegment = "ab_seg";
    static constexpr auto LevelsCompleted = "puzzles_done";
    static constexpr auto LevelsDailyCompleted = "puzzle_daily_done";
    static constexpr auto LevelsStarted = "puzzle_started";
    static constexpr auto LevelsPurchased = "puzzle_purchased";
    static constexpr auto LevelsMixSizeCompleted = "puzzle_min_size_done";
    static constexpr auto LevelsMaxSizeCompleted = "puzzle_max_size_done";
    static constexpr auto PurchasedNoAds = "no_ads";
    static constexpr auto Coins = "coins";
    static constexpr auto InterstitialsShown = "interstitials_shown";
};

using UserPropertyValue = std::variant<std::string, int, bool>;

class IServiceAnalyticUserProperty {
public:
    virtual ~IServiceAnalyticUserProperty() = default;
    virtual void SetUserProperty(std::string_view propertyKey, const UserPropertyValue& value) = 0;
};

/// One outside service that takes user properties.
class IHandlerAnalyticProperty {
public:
    virtual ~IHandlerAnalyticProperty() = default;
    virtual void SetUserProperty(std::string_view propertyKey, const UserPropertyValue& value) = 0;
};

class ServiceAnalyticPropertyContainer final : public IServiceAnalyticUserProperty {
public:
    explicit ServiceAnalyticPropertyContainer(std::vector<IHandlerAnalyticProperty*> propertyHandlers)
        : _propertyHandlers(std::move(propertyHandlers)) {}

    void SetUserProperty(std::string_view propertyKey, const UserPropertyValue& value) override;

private:
    std::vector<IHandlerAnalyticProperty*> _propertyHandlers;
};

/// Holds properties back until its service has started. They arrive in the order in which they were set, so
/// an older value never replaces a newer one.
class HandlerAnalyticProperty : public IHandlerAnalyticProperty, public Owner {
public:
    void SetUserProperty(std::string_view propertyKey, const UserPropertyValue& value) final;

private:
    virtual bool IsInitialized() const = 0;
    virtual void ProcessSetProperty(std::string_view propertyKey, const UserPropertyValue& value) = 0;

    Task<> WaitInitializeAndProcess();
    void ProcessPending();

    std::vector<std::pair<std::string, UserPropertyValue>> _pending;
};

}  // namespace jigsaw::inline services
