#include "features/ads/core/ad_events.hpp"

#include "engine/reflect/fields.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {
namespace {

std::optional<std::string> Given(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

void ConfigAdFormat::Describe(Fields<ConfigAdFormat>& fields) {
    fields("valueAdFormat", &ConfigAdFormat::valueAdFormat);
}

ContainerWaterfallInfo HelperGetAdInfo::Get(const std::optional<MediationWaterfallInfo>& waterfall) {
    if (!waterfall) return {};
    return {Given(waterfall->name), Given(waterfall->testName), waterfall->latencyMillis};
}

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

ContainerAdErrorInfo HelperGetAdInfo::Get(const MediationErrorInfo& error) {
    return {.mediationCode = error.code,
            .mediationMessage = Given(error.message),
            .networkCode = error.mediatedNetworkErrorCode,
            .networkMessage = Given(error.mediatedNetworkErrorMessage),
            .adLoadFailureInfo = Given(error.adLoadFailureInfo),
            .containerWaterfallInfo = Get(error.waterfallInfo)};
}

LuaValue ToLua(const ContainerWaterfallInfo& info) {
    using W = ContainerWaterfallInfo;
    return std::move(LuaRecord(info)
                         .Field("name", &W::name)
                         .Field("testName", &W::testName)
                         .Field("latencyMillis", &W::latencyMillis));
}

LuaValue ToLua(const ContainerAdInfo& info) {
    using A = ContainerAdInfo;
    return std::move(LuaRecord(info)
                         .Field("platform", &A::platform)
                         .Field("adUnitIdentifier", &A::adUnitIdentifier)
                         .Field("adType", &A::adType)
                         .Field("networkName", &A::networkName)
                         .Field("networkPlacement", &A::networkPlacement)
                         .Field("placement", &A::placement)
                         .Field("creativeIdentifier", &A::creativeIdentifier)
                         .Field("revenue", &A::revenue)
                         .Field("revenuePrecision", &A::revenuePrecision)
                         .Field("dspName", &A::dspName)
                         .Field("currency", &A::currency)
                         .Field("containerWaterfallInfo", &A::containerWaterfallInfo));
}

LuaValue ToLua(const ContainerAdErrorInfo& info) {
    using E = ContainerAdErrorInfo;
    return std::move(LuaRecord(info)
                         .Field("mediationCode", &E::mediationCode)
                         .Field("mediationMessage", &E::mediationMessage)
                         .Field("networkCode", &E::networkCode)
                         .Field("networkMessage", &E::networkMessage)
                         .Field("adLoadFailureInfo", &E::adLoadFailureInfo)
                         .Field("containerWaterfallInfo", &E::containerWaterfallInfo));
}

LuaValue ToLua(const EventAdRevenue& event) {
    using E = EventAdRevenue;
    return std::move(
        LuaRecord(event).Field("adFormat", &E::adFormat).Field("containerAdInfo", &E::containerAdInfo));
}

}  // namespace jigsaw::inline features
