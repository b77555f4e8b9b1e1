/*
 * Turns metrics calls into JSON entries for a local journal. Reports pass through Receive, which
 * drops them silently until Activate has run with sendData on; startup parameters are answered
 * apart from this, activated or not.
 */
#include "platform/analytics/metrics_sdk.hpp"

#include <stdexcept>

#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline platform {

void ConfigMetrics::Describe(Fields<ConfigMetrics>& fields) {
    fields("apiKey", &ConfigMetrics::apiKey);
    // Up to 86400 seconds, one day.
    fields("sessionTimeoutSec", &ConfigMetrics::sessionTimeoutSec).Within(0, 24 * 3600);
    fields("logs", &ConfigMetrics::logs);
    fields("firstStartIsUpdate", &ConfigMetrics::firstStartIsUpdate);
    fields("sendData", &ConfigMetrics::sendData);
    fields("locationTracking", &ConfigMetrics::locationTracking);
    fields("trackRevenue", &ConfigMetrics::trackRevenue);
    fields("crashReporting", &ConfigMetrics::crashReporting);
}

void MetricsStandIn::Activate(const ConfigMetrics& config) {
    // A Stall setting passes here and takes effect in RequestStartupParams.
    if (SettingsAnalytics::Current().metrics == SettingsAnalytics::Behaviour::Fail)
        throw std::runtime_error("The app-metrics stand-in did not start");
    _sendsData = config.sendData;
}

void MetricsStandIn::ReportEvent(std::string_view name) {
    Receive(Json::Object({{"event", name}}));
}

void MetricsStandIn::ReportEvent(std::string_view name, std::string_view paramsJson) {
    // The text is parsed before Receive decides, so malformed JSON throws even while sending is
    // off.
    Receive(Json::Object({{"event", name}, {"params", Json::Parse(paramsJson)}}));
}

void MetricsStandIn::ReportUserProfile(std::string_view attributeName, const Attribute& value) {
    // Keeps the held type: true becomes a JSON boolean, not the text "true".
    const Json json = std::visit([](const auto& held) { return Json(held); }, value);
    Receive(Json::Object({{"property", attributeName}, {"value", json}}));
}

void MetricsStandIn::RequestStartupParams(const std::vector<std::string>&,
                                          std::function<void(StartupParams)> callback) {
    if (SettingsAnalytics::Current().metrics == SettingsAnalytics::Behaviour::Stall) return;
    // The callback runs on the caller's thread before this returns, and error stays empty.
    callback({.deviceIdHash = RememberedOr("stand_in_metrics_id", NewUuid())});
}

void MetricsStandIn::Receive(const Json& entry) const {
    if (_sendsData) _journal.Write(entry);
}

}  // namespace jigsaw::inline platform
