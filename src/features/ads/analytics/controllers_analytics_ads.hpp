// From start-up on, reports every ad load, failed load, paid impression, end of a full-screen show and click
// to analytics, counts the paid impressions in saved state, and keeps the user properties "no_ads" and
// "interstitials_shown" up to date. Nothing here changes how ads behave.
#pragma once

#include <string>

#include "engine/di/installer.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// What conversion conditions see of the ads.
struct StateConversionAds {
    int countInterstitialShown = 0;
    int countRewardedShown = 0;
    int countBannerShown = 0;
    bool purchasedNoAds = false;
    StateAdsRevenue stateRevenueAllTime;
};

/// Into the project's container, with the ads: the saved counts and what conversion conditions see of them.
struct InstallerServicesAdsAnalytics : FeatureInstaller<InstallerServicesAdsAnalytics> {
    void InstallBindings(Container& container);
};

/// The start-up steps that begin to listen. What the ads raise before them reaches none of them.
struct InstallerInitializableAdsAnalytics : FeatureInstaller<InstallerInitializableAdsAnalytics> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
