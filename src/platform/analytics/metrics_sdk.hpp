// The outside library for app metrics.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {

// The options handed to Activate. MetricsStandIn acts on sendData and ignores the rest.
struct ConfigMetrics {
    static constexpr std::string_view Section = "metrics";
    static void Describe(Fields<ConfigMetrics>& fields);

    std::string apiKey;
    // Describe bounds this to 0 through 86400, one day in seconds.
    int sessionTimeoutSec = 60;
    bool logs = false;
    bool firstStartIsUpdate = false;
    bool sendData = true;
    bool locationTracking = false;
    bool trackRevenue = false;
    bool crashReporting = true;
};

class IMetricsSdk {
public:
    using Attribute = std::variant<std::string, int, bool>;

    /// An answer may have both, or neither.
    struct StartupParams {
        std::optional<std::string> deviceIdHash;
        std::optional<std::string> error;
    };

    virtual ~IMetricsSdk() = default;

    virtual void Activate(const ConfigMetrics& config) = 0;
    virtual void ReportEvent(std::string_view name) = 0;
    virtual void ReportEvent(std::string_view name, std::string_view paramsJson) = 0;
    virtual void ReportUserProfile(std::string_view attributeName, const Attribute& value) = 0;

    /// Calls back on any thread.
    virtual void RequestStartupParams(const std::vector<std::string>& identifiers,
                                      std::function<void(StartupParams)> callback) = 0;
};

/// A stand-in that sends nothing anywhere: see `StandInJournal`. The device's id lasts as long as the
/// preferences.
class MetricsStandIn final : public IMetricsSdk {
public:
    void Activate(const ConfigMetrics& config) override;
    void ReportEvent(std::string_view name) override;
    void ReportEvent(std::string_view name, std::string_view paramsJson) override;
    void ReportUserProfile(std::string_view attributeName, const Attribute& value) override;
    // Under Stall the callback never comes; otherwise it has run by the time this returns.
    void RequestStartupParams(const std::vector<std::string>& identifiers,
                              std::function<void(StartupParams)> callback) override;

private:
    // The one gate to the journal for the reporting methods above.
    void Receive(const Json& entry) const;

    StandInJournal _journal{"metrics"};
    // False until Activate, although the config's default is true, so reports made earlier are
    // dropped.
    bool _sendsData = false;
};

}  // namespace jigsaw::inline platform
