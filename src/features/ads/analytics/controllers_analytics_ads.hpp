// From start-up on, reports every ad load, failed load, paid impression, end of a full-screen show and click
// to analytics, counts the paid impressions in saved state, and keeps the user properties "no_ads" and
// "interstitials_shown" up to date. Nothing here changes how ads behave.
#pragma once

#include <string>

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Into the project's container, with the ads: the saved counts and what conversion conditions see of them.
struct InstallerServicesAdsAnalytics {
    static void Install(Container& container);
};

/// The start-up steps that begin to listen. What the ads raise before them reaches none of them.
struct InstallerInitializableAdsAnalytics {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
