// The analytics records of what happened to an ad: a load, a paid impression, the end of a full-screen show,
// a click. Each is made from a bus record of the ads and sent as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "features/ads/core/ad_events.hpp"
#include "services/analytics/core/event_analytic.hpp"

namespace jigsaw::inline features {

struct KeyAnalyticsAds {
    static constexpr auto Ads = "ads";
    static constexpr auto Place = "place";
    static constexpr auto EventShowAdFullscreen = "show_{0}";
    static constexpr auto EventClick = "click_{0}";
    static constexpr auto Type = "type";
    static constexpr auto EventAdRevenue = "ad_revenue";
    static constexpr auto AdFormat = "ad_format";
    static constexpr auto Currency = "currency";
    static constexpr auto Value = "value";
    static constexpr auto EventAdImpression = "ad_impression";
    static constexpr auto AdPlatform = "ad_platform";
    static constexpr auto AdUnitName = "ad_unit_name";
    static constexpr auto AdSource = "ad_source";
    static constexpr auto IdCreative = "creative_id";
    static constexpr auto EventAdLoaded = "ad_loaded";
    static constexpr auto AdType = "ad_type";
    static constexpr auto Status = "status";
    static constexpr auto AdditionalInfo = "additional_info";
    static constexpr auto Success = "success";
    static constexpr auto Failure = "failure";
    static constexpr auto EventAdFinished = "ad_finished";
    static constexpr auto Placement = "placement";
    static constexpr auto Revenue = "revenue";
    static constexpr auto EventAdWaterfall = "ad_waterfall_{0}_{1}";
    static constexpr auto AdWaterfallSuccess = "complete";
    static constexpr auto AdWaterfallFailure = "failed";
    static constexpr auto Latency = "latency";
    static constexpr auto NetworkName = "network_name";
};

/// The shorter "place" under which analytics know a placement. An interstitial that stands in for a
/// rewarded placement reports the rewarded one's place.
struct HelperMapPlacementToPlace {
    static std::optional<std::string> FullScreenGetValueOrDefault(std::string_view placement,
                                                                  std::optional<std::string> defaultValue);
    static std::optional<std::string> BannerGetValueOrDefault(std::string_view placement,
                                                              std::optional<std::string> defaultValue);
};

/// The details of a load or an impression, lower-cased; a missing text keeps its key, with no value.
struct ContainerAdAdditionalInfo {
    ContainerAdAdditionalInfo(std::string adFormat, const ContainerAdInfo& info);
    ContainerAdAdditionalInfo(std::string adFormat, const ContainerAdErrorInfo& error);

    const Json& GetDictionary() const { return _map; }

    std::string AdFormat;

private:
    Json _map = Json::Object();
};

struct EventAnalyticAdRevenue {
    static constexpr auto EventId = KeyAnalyticsAds::EventAdRevenue;
    ContainerAdInfo adInfo;
    std::string adFormat;

    void BuildEvent(IContainerEventParams& event) const;
};

struct EventAnalyticAdImpression {
    static constexpr auto EventId = KeyAnalyticsAds::EventAdImpression;
    EventAdRevenue revenue;

    void BuildEvent(IContainerEventParams& event) const;
};

/// A paid impression, of any format; a banner's has no placement.
struct EventAnalyticAdFinished {
    static constexpr auto EventId = KeyAnalyticsAds::EventAdFinished;
    ContainerAdInfo adInfo;
    ContainerAdAdditionalInfo additionalInfo;
    std::string adFormat;

    void BuildEvent(IContainerEventParams& event) const;
};

/// A load or a failed one; only a load reports its revenue.
struct EventAnalyticAdLoaded {
    static constexpr auto EventId = KeyAnalyticsAds::EventAdLoaded;
    std::string adType;
    ContainerAdAdditionalInfo additionalInfo;
    double revenue = 0;
    bool status = false;

    void BuildEvent(IContainerEventParams& event) const;
};

struct EventAnalyticAdWaterfall {
    static constexpr auto EventId = KeyAnalyticsAds::Ads;
    EventAnalyticAdWaterfall(std::string_view adFormat, bool success, std::int64_t latency);

    void BuildEvent(IContainerEventParams& event) const;

    std::string key;
    std::int64_t latency = 0;
};

/// Every end of a show, however it ended. "place" is the placement's place, or a one-entry map from it to the
/// step of a puzzle's start at which the ad came.
struct EventAnalyticAdFullscreenShow {
    static constexpr auto EventId = KeyAnalyticsAds::Ads;
    explicit EventAnalyticAdFullscreenShow(const EventAdFullscreenFinished& event);

    void BuildEvent(IContainerEventParams& event) const;

    std::string adFormat;
    Json params;
};

struct EventAnalyticAdFullscreenClick {
    static constexpr auto EventId = KeyAnalyticsAds::Ads;
    explicit EventAnalyticAdFullscreenClick(const EventAdFullscreenClicked& event);

    void BuildEvent(IContainerEventParams& event) const;

    std::string adFormat;
    Json params;
};

/// "place" only for a placement that is neither missing nor empty.
struct EventAnalyticAdBannerClick {
    static constexpr auto EventId = KeyAnalyticsAds::Ads;
    EventAnalyticAdBannerClick(const std::optional<std::string>& placement, std::string_view bannerType);

    void BuildEvent(IContainerEventParams& event) const;

    std::string key;
    Json params;
};

}  // namespace jigsaw::inline features
