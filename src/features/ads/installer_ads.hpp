// Wires the ads: settings, availability rules, the full-screen commands and the reward inflow.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "features/ads/core/handlers_ads_initialization.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"

namespace jigsaw::inline engine {
class Container;
template <class T>
class Binder;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline features {

struct ConfigAdFormat;
class ProviderAdUnit;
struct ContainerConfigAdAvailability;

/// All of the ads, in the order that fixes the chain of placement rules, each installer given the fields
/// that it needs.
struct InstallerAds : FeatureInstaller<InstallerAds, ConfigAdsSDK, Resource, Resource,
                                       std::shared_ptr<const ContainerConfigAdAvailability>, Resource,
                                       Resource, ConfigAdsBannerBidding> {
    InstallerAds(ConfigAdsSDK configAdsSDK, Resource containerConfigAdUnits,
                 Resource containerConfigBannerSize,
                 std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability,
                 Resource configViewModelSnackbarNoAdAvailable, Resource containerConfigAdUnitsBannerBidding,
                 ConfigAdsBannerBidding configAdsBannerBidding);

    void InstallBindings(Container& container);

    /// The mediation's key.
    ConfigAdsSDK configAdsSDK;
    Resource containerConfigAdUnits;
    Resource containerConfigBannerSize;
    /// The placements whose readiness is polled.
    std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability;
    Resource configViewModelSnackbarNoAdAvailable;
    Resource containerConfigAdUnitsBannerBidding;
    /// The pre-bidding's key.
    ConfigAdsBannerBidding configAdsBannerBidding;
};

/// With the mediation's key, the asset of the ad units and the placements that are polled.
struct InstallerAdsCore : FeatureInstaller<InstallerAdsCore, const ConfigAdsSDK&, Resource,
                                           std::shared_ptr<const ContainerConfigAdAvailability>> {
    void InstallBindings(Container& container, const ConfigAdsSDK& configAdsSdk, Resource adUnits,
                         std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability);
};

/// With the asset of the banner's sizes.
struct InstallerAdsBanner : FeatureInstaller<InstallerAdsBanner, Resource> {
    void InstallBindings(Container& container, Resource bannerSizes);
};

/// A second banner after the network's, of the type "placeholder", whose ad unit `configAdUnit` is fixed. The
/// view-model configuration and the banner view are what a view of that type would be built from; the
/// installer binds neither, and no view in the game shows that type, so the strategy passes over it. The game
/// does not install it.
struct InstallerAdsBannerFallback
    : FeatureInstaller<InstallerAdsBannerFallback, Resource, Handle<ComponentViewWidget>, ConfigAdUnit> {
    InstallerAdsBannerFallback(Resource configViewModel, Handle<ComponentViewWidget> viewBanner,
                               ConfigAdUnit configAdUnit);

    void InstallBindings(Container& container);

    Resource configViewModel;
    Handle<ComponentViewWidget> viewBanner;
    ConfigAdUnit configAdUnit;
};

/// Interstitials wait after a rewarded ad started ("cooldown_reset_after_rewarded_sec")...
struct InstallerAdsCooldownFromRewarded : FeatureInstaller<InstallerAdsCooldownFromRewarded> {
    void InstallBindings(Container& container);
};

/// ...and after an interstitial started ("cooldown_sec").
struct InstallerAdsCooldownInterstitial : FeatureInstaller<InstallerAdsCooldownInterstitial> {
    void InstallBindings(Container& container);
};

struct InstallerAdsInterstitial : FeatureInstaller<InstallerAdsInterstitial> {
    void InstallBindings(Container& container);
};

struct InstallerAdsRewarded : FeatureInstaller<InstallerAdsRewarded> {
    void InstallBindings(Container& container);
};

struct InstallerAdsRevenue : FeatureInstaller<InstallerAdsRevenue> {
    void InstallBindings(Container& container);
};

/// The reward inflow, which pays a rewarded ad even across a killed run.
struct InstallerStateAdRewarded : FeatureInstaller<InstallerStateAdRewarded> {
    void InstallBindings(Container& container);
};

/// The banner pre-bidding, with the asset of its ad units and its key: its start-up, its ad unit and its
/// controller. `InstallerAdsBidding` names the same installer after the pre-bidding that it starts.
struct InstallerAdsBannerBidding
    : FeatureInstaller<InstallerAdsBannerBidding, Resource, const ConfigAdsBannerBidding&> {
    void InstallBindings(Container& container, Resource adUnits, const ConfigAdsBannerBidding& config);
};
using InstallerAdsBidding = InstallerAdsBannerBidding;

/// The testers' mock of the full-screen formats stays out of the game's builds: this binds nothing, and the
/// mediation serves every format.
struct InstallerAdsMock : FeatureInstaller<InstallerAdsMock> {
    void InstallBindings(Container&) {}
};

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

/// One full-screen format in a container of its own: its loader, callbacks, provider and ad unit, over
/// the SDK adapter `Internal`. Only the provider is seen outside.
template <class Internal>
void BindProviderAdFullscreen(Container& container, std::string_view keyRemoteConfig,
                              ConfigAdFormat configAdFormat);
template <class Internal>
void BindProviderInternal(Container& container, std::string_view keyRemoteConfig,
                          const ConfigAdFormat& configAdFormat);
void BindHandlerCallbacks(Container& container, const ConfigAdFormat& configAdFormat);
void BindProviderAd(Container& container, const ConfigAdFormat& configAdFormat);
/// The format's ad unit, which a non-empty remote text of `keyRemoteConfig` replaces.
Binder<ProviderAdUnit> BindProviderAdUnit(Container& container, std::string_view keyRemoteConfig,
                                          const ConfigAdFormat& configAdFormat);
/// The testers' mock and its saved settings, to stand in a format's container in the place of
/// `ProviderAdFullscreen`. No installer of the game calls it.
void BindMockProvider(Container& container, const ConfigAdFormat& configAdFormat);

}  // namespace jigsaw::DiExtensions

namespace jigsaw::inline features {

/// The start-up steps of the ad SDKs, which start without being waited for, and of the full-screen providers.
struct InstallerInitializableAds : FeatureInstaller<InstallerInitializableAds> {
    void InstallBindings(Container& stage);
};

/// The once-a-second poll that tells widgets whether their ad can play.
struct InstallerInitializableAdsAvailability : FeatureInstaller<InstallerInitializableAdsAvailability> {
    void InstallBindings(Container& stage);
};

/// Pays at start what a rewarded ad of a killed run had promised, once it ran long enough.
struct InstallerInitializableRewardedInflow : FeatureInstaller<InstallerInitializableRewardedInflow> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
