#include "services/analytics/adapters/attribution_analytics.hpp"

#include <fmt/format.h>

#include "engine/core/errors.hpp"

namespace jigsaw::inline services {

void HandlerAnalyticEventAttribution::ProcessSendEvent(const ContainerEventParams& mapped) {
    IAttributionSdk::Params texts;
    for (const auto& [key, value] : mapped.Params().Members()) {
        if (value.IsNull())
            throw NullError(fmt::format("The parameter {} of {} is null", key, mapped.EventId()));
        texts[key] = TextOfParam(value);
    }
    _serviceAttribution.SendEvent(mapped.EventId(), texts);
}

Task<> InitializableAttribution::InitializeProject() {
    _serviceAttribution.Initialize().Forget();
    return {};
}

Task<> InitializablePropertyConversion::InitializeProject() {
    if (const auto& data = _serviceAttribution.GetConversionData()) Apply(*data);
    SetUpId().Forget();
    _serviceAttribution.OnConversionDataReceived += {this, &InitializablePropertyConversion::Apply};
    return {};
}

Task<> InitializablePropertyConversion::SetUpId() {
    const std::optional<std::string> id = co_await _serviceAttribution.RequestUserId();
    _serviceUserProperty.SetUserProperty(KeyAnalyticUserProfile::AttributionId, id.value_or(""));
}

void InitializablePropertyConversion::Apply(const ConversionData& data) {
    constexpr std::pair<const char*, const char*> Properties[] = {
        {"media_source", KeyAnalyticUserProfile::AttributionMediaSource},
        {"campaign", KeyAnalyticUserProfile::AttributionCampaign},
        {"install_time", KeyAnalyticUserProfile::InstallDate},
    };
    for (const auto& [dataKey, propertyKey] : Properties) {
        if (const auto text = data.TryGetString(dataKey))
            _serviceUserProperty.SetUserProperty(propertyKey, *text);
    }
}

}  // namespace jigsaw::inline services
