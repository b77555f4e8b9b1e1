/*
 * Plays the attribution library's part inside the game: install data comes from the settings and
 * goes back as JSON text through the callbacks given to Initialize, while events and ad revenue
 * become journal entries. Initialize has to run before Start, which throws when it has no
 * callbacks to answer.
 */
#include "platform/analytics/attribution_sdk.hpp"

#include <stdexcept>

#include "engine/core/date_time.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline platform {

void AttributionStandIn::Initialize(std::string_view, std::string_view,
                                    IAttributionConversionCallbacks& callbacks) {
    // Just the address is kept, so the callbacks object has to outlive the call to Start.
    _callbacks = &callbacks;
}

void AttributionStandIn::Start() {
    using enum SettingsAnalytics::Behaviour;
    const SettingsAnalytics& settings = SettingsAnalytics::Current();
    if (!_callbacks || settings.attribution == Fail)
        throw std::runtime_error("The attribution stand-in did not start");
    // A stalled start looks like a success to the caller, but no callback follows.
    if (settings.attribution == Stall) return;

    Json data = ToJsonValue(settings.conversionData);
    // Set after the configured data, so it replaces an install_time given there.
    data["install_time"] =
        RememberedOr("stand_in_attribution_install_time", DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm:ss"));
    _callbacks->onInstallData(data.Dump());
}

std::optional<std::string> AttributionStandIn::GetDeviceId() {
    return RememberedOr("stand_in_attribution_id", NewUuid());
}

Json AttributionStandIn::ParseCallbackText(std::string_view text) const {
    Json data = Json::Parse(text);
    // Valid JSON of another kind, such as [1], is refused too.
    if (!data.IsObject()) data.FailExpecting("an object");
    return data;
}

void AttributionStandIn::SendEvent(std::string_view name, const Params& params) {
    _journal.Write(Json::Object({{"event", name}, {"params", ToJsonValue(params)}}));
}

void AttributionStandIn::LogAdRevenue(std::string_view monetizationNetwork, double revenue,
                                      std::string_view currency, const Params& params) {
    _journal.Write(Json::Object({{"adRevenue", revenue},
                                 {"currency", currency},
                                 {"network", monetizationNetwork},
                                 {"params", ToJsonValue(params)}}));
}

}  // namespace jigsaw::inline platform
