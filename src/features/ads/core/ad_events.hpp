// What the ads report on the application's bus. `adFormat` is always one of `KeyAdFormat`, never the SDK's
// label.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "events/bus/event_ad_fullscreen_started.hpp"
#include "features/ads/core/view_model_ad.hpp"

namespace jigsaw::inline platform {
struct MediationAdInfo;
struct MediationErrorInfo;
struct MediationWaterfallInfo;
}  // namespace jigsaw::inline platform

namespace jigsaw::inline features {

struct ContainerWaterfallInfo {
    std::optional<std::string> name;
    std::optional<std::string> testName;
    std::int64_t latencyMillis = 0;
};

/// One impression. What is optional here, an ad network may leave out.
struct ContainerAdInfo {
    static constexpr auto Platform = "mediation";
    static constexpr auto Currency = "USD";

    std::string platform;
    std::string adUnitIdentifier;
    std::string adType;
    std::optional<std::string> networkName;
    std::optional<std::string> networkPlacement;
    std::string placement;
    std::optional<std::string> creativeIdentifier;
    double revenue = 0;
    std::optional<std::string> revenuePrecision;
    std::optional<std::string> dspName;
    std::string currency;
    ContainerWaterfallInfo containerWaterfallInfo;
};

/// One failure to load or to display.
struct ContainerAdErrorInfo {
    int mediationCode = 0;
    std::optional<std::string> mediationMessage;
    int networkCode = 0;
    std::optional<std::string> networkMessage;
    std::optional<std::string> adLoadFailureInfo;
    ContainerWaterfallInfo containerWaterfallInfo;
};

/// Converts the mediation SDK's records. One without a waterfall gets an empty one.
struct HelperGetAdInfo {
    static ContainerAdInfo Get(const MediationAdInfo& info);
    /// The format plays no part: an error reads the same for every format.
    static ContainerAdErrorInfo Get(const MediationErrorInfo& error, std::string_view adFormat);
    static ContainerWaterfallInfo Get(const std::optional<MediationWaterfallInfo>& waterfall);
};

struct EventAdLoaded {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
};

struct EventAdFailedToLoad {
    std::string adFormat;
    ContainerAdErrorInfo containerAdErrorInfo;
};

struct EventAdFailedToDisplay {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
    ContainerAdErrorInfo containerAdErrorInfo;
};

struct EventAdFullscreenHidden {
    static constexpr std::string_view Key = "EventAdHidden";

    std::string adFormat;
    ContainerAdInfo containerAdInfo;
};

struct EventAdClicked {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
};

struct EventAdFullscreenReward {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
};

/// Raised once the revenue records include the impression.
struct EventAdRevenue {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
};

/// Once for each show, however it ended, and after its caller has gone on.
struct EventAdFullscreenFinished {
    static constexpr std::string_view Key = "EventAdFinished";

    std::string adFormat;
    ContainerAdInfo containerAdInfo;
    ContainerAdErrorInfo containerAdErrorInfo;
    features::ViewModelAd ViewModelAd;
};

struct EventAdFullscreenClicked {
    std::string adFormat;
    ContainerAdInfo containerAdInfo;
    /// Of the format's latest show, if there was one.
    std::optional<features::ViewModelAd> ViewModelAd;
};

}  // namespace jigsaw::inline features
