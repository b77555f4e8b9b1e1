/*
 * Copies the mediation SDK's records into the containers that the ad events carry, so that
 * receivers need not know the SDK's types. The ad and error conversions both use the waterfall
 * one, and texts that a network may omit pass through Given.
 */
#include "features/ads/core/ad_events.hpp"

#include "engine/reflect/fields.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {
namespace {

// Empty text becomes no value, so receivers have one form of absence to test, not two.
std::optional<std::string> Given(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

void ConfigAdFormat::Describe(Fields<ConfigAdFormat>& fields) {
    fields("valueAdFormat", &ConfigAdFormat::valueAdFormat);
}

// An empty name, the test name "B" and 120 ms give no name, "B" and 120.
ContainerWaterfallInfo HelperGetAdInfo::Get(const std::optional<MediationWaterfallInfo>& waterfall) {
    if (!waterfall) return {};
    return {Given(waterfall->name), Given(waterfall->testName), waterfall->latencyMillis};
}

// Unit, type and placement are copied as they are, and may be empty. The type is the SDK's own
// label, so it is not one to compare with KeyAdFormat.
ContainerAdInfo HelperGetAdInfo::Get(const MediationAdInfo& info) {
    return {.platform = ContainerAdInfo::Platform,
            .adUnitIdentifier = info.adUnitIdentifier,
            .adType = info.format,
            .networkName = Given(info.networkName),
            .networkPlacement = Given(info.networkPlacement),
            .placement = info.placement,
            .creativeIdentifier = Given(info.creativeIdentifier),
            .revenue = info.revenue,
            .revenuePrecision = Given(info.revenuePrecision),
            .dspName = Given(info.dspName),
            .currency = ContainerAdInfo::Currency,
            .containerWaterfallInfo = Get(info.waterfallInfo)};
}

ContainerAdErrorInfo HelperGetAdInfo::Get(const MediationErrorInfo& error, std::string_view) {
    return {.mediationCode = error.code,
            .mediationMessage = Given(error.message),
            .networkCode = error.mediatedNetworkErrorCode,
            .networkMessage = Given(error.mediatedNetworkErrorMessage),
            .adLoadFailureInfo = Given(error.adLoadFailureInfo),
            .containerWaterfallInfo = Get(error.waterfallInfo)};
}

}  // namespace jigsaw::inline features
