/*
 * Carries data both ways between the attribution service and analytics: mapped events go out as
 * texts, and the user id and conversion data come back as user properties. The start-up steps
 * launch their waiting work and return at once, so a slow answer does not hold up the start.
 */
#include "services/analytics/adapters/attribution_analytics.hpp"

#include <fmt/format.h>

#include "engine/core/errors.hpp"

namespace jigsaw::inline services {

void HandlerAnalyticEventAttribution::ProcessSendEvent(const ContainerEventParams& mapped) {
    // The buffer is reused between events, and a throw on a null parameter leaves it half filled,
    // so it is emptied first.
    _bufferEvent.clear();
    for (const auto& [key, value] : mapped.Params().Members()) {
        if (value.IsNull())
            throw NullError(fmt::format("The parameter {} of {} is null", key, mapped.EventId()));
        _bufferEvent[key] = TextOfParam(value);
    }
    _serviceAttribution.SendEvent(mapped.EventId(), _bufferEvent);
}

Task<> InitializableAttribution::InitializeProject() {
    _serviceAttribution.Initialize().Forget();
    return {};
}

Task<> InitializablePropertyConversion::InitializeProject() {
    SetUpConversion().Forget();
    SetUpId().Forget();
    // The first data to arrive after this step comes both ways, and sets the same values twice.
    _serviceAttribution.OnConversionDataReceived += {this, &InitializablePropertyConversion::Apply};
    return {};
}

Task<> InitializablePropertyConversion::SetUpConversion() {
    Apply(co_await _serviceAttribution.WaitConversionData());
}

Task<> InitializablePropertyConversion::SetUpId() {
    const std::optional<std::string> id = co_await _serviceAttribution.RequestUserId();
    // A missing id is still reported, as an empty text.
    _serviceUserProperty.SetUserProperty(KeyAnalyticUserProfile::AttributionId, id.value_or(""));
}

void InitializablePropertyConversion::Apply(const ConversionData& data) {
    constexpr std::pair<const char*, const char*> Properties[] = {
        {"media_source", KeyAnalyticUserProfile::AttributionMediaSource},
        {"campaign", KeyAnalyticUserProfile::AttributionCampaign},
        {"install_time", KeyAnalyticUserProfile::InstallDate},
    };
    for (const auto& [dataKey, propertyKey] : Properties) {
        // A key that the data lacks leaves its property as it was, so partial data erases nothing.
        if (const auto text = data.TryGetString(dataKey))
            _serviceUserProperty.SetUserProperty(propertyKey, *text);
    }
}

}  // namespace jigsaw::inline services
