/*
 * Binds the ads services, placement rules, banner and fullscreen providers, cooldowns, revenue
 * handlers and startup steps into the dependency container. `InstallerAds` keeps the configs and
 * resources and passes them to the smaller installers in a fixed order, core first. Where formats
 * need the same interfaces with different values, the bindings sit in sub-containers that offer
 * one interface outside, or are narrowed with `OnlyFor`. The services are set going by the
 * initializable steps, which separate installers bind into a startup stage, so that stage has to
 * be able to resolve the core bindings.
 */
#include "features/ads/installer_ads.hpp"

#include "app/values/provider_value_resource.hpp"
#include "engine/di/container.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/analytics/controllers_analytics_ads.hpp"
#include "features/ads/banner/controller_banner_bidding.hpp"
#include "features/ads/banner/service_ad_banner.hpp"
#include "features/ads/banner/service_calculate_banner.hpp"
#include "features/ads/banner/strategy_display_banner.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/handlers_ads_initialization.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/provider_ad_format.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/adapters_ad_fullscreen.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/fullscreen/provider_ad_fullscreen.hpp"
#include "features/ads/fullscreen/provider_ad_fullscreen_mock.hpp"
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/ads/game_screen/game_banner.hpp"
#include "features/ads/placement_rules/handlers_ad_placement_available.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "features/ads/widgets/command_show_alert_no_ad.hpp"
#include "features/ads/widgets/module_ad_availability.hpp"
#include "platform/ad_mediation.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

using RemoteConfigAdsCore = RemoteConfigValueSerializableJson<std::shared_ptr<ConfigAppAds>>;
JIGSAW_TYPE(RemoteConfigAdsCore);

namespace {

// Starts the ads service as a startup step. The step completes at once, so code in later steps
// must not take its end as a sign that ads are ready.
class InitializableAds final : public IInitializableProject, public Owner {
public:
    explicit InitializableAds(IServiceAds& serviceAds) : _serviceAds(serviceAds) {}

    Task<> InitializeProject() override {
        // The SDK may never report its start, so nothing waits for it.
        _serviceAds.Initialize().Forget();
        co_return;
    }

private:
    IServiceAds& _serviceAds;
};

/// The providers listen for the SDK's start, which comes on a later frame than this step.
class InitializableAdsFullscreen final : public IInitializableProject, public Owner {
public:
    explicit InitializableAdsFullscreen(IServiceAdFullscreen& serviceAdFullscreen)
        : _serviceAdFullscreen(serviceAdFullscreen) {}

    Task<> InitializeProject() override {
        _serviceAdFullscreen.Initialize();
        co_return;
    }

private:
    IServiceAdFullscreen& _serviceAdFullscreen;
};

// Runs the inflow's `Initialize` as a startup step. The call is synchronous, so it has returned by
// the time the step completes.
class InitializableRewardInflow final : public IInitializableProject, public Owner {
public:
    explicit InitializableRewardInflow(IServiceRewardInflow& inflow) : _inflow(inflow) {}

    Task<> InitializeProject() override {
        _inflow.Initialize();
        co_return;
    }

private:
    IServiceRewardInflow& _inflow;
};

// Starts the availability check of the placements. The check is a task of its own that is not
// awaited, so the startup stage goes on while it may still be running.
class InitializableAdAvailable final : public IInitializableProject, public Owner {
public:
    explicit InitializableAdAvailable(IServiceAdPlacements& placements) : _placements(placements) {}

    Task<> InitializeProject() override {
        _placements.BeginCheckAvailability().Forget();
        co_return;
    }

private:
    IServiceAdPlacements& _placements;
};

/// One cooldown in a container of its own: its length, seen only by it, and the rule over it.
template <class FactoryCooldown>
void BindCooldown(Container& container, ConfigCooldownFromAdFormat config) {
    // The lambda owns its copy of the config, because the container may run it after
    // `BindCooldown` has returned. A sub-container for each cooldown keeps their
    // `IProviderValue<TimeSpan>` bindings apart, so two cooldowns can have different lengths under
    // the same type.
    container.BindSubContainer<IHandlerAdPlacementAvailable>([config = std::move(config)](Container& sub) {
        // The length is made by a method and not passed as a value, so the ads config is resolved
        // when the cooldown is built rather than while bindings are being installed. `OnlyFor`
        // keeps so general a type as a `TimeSpan` provider from being injected into another class.
        sub.BindMethod<IProviderValue<TimeSpan>>([](Container& creator) {
               return FactoryCooldown::Create(creator.Resolve<IProviderShared<ConfigAppAds>>());
           })
            .template OnlyFor<ContainerAdCooldownFromAdFormat>();
        sub.Bind<ContainerAdCooldownFromAdFormat>().As<IContainerAdCooldown>().WithArguments(config);
        // This rule is the face of the sub-container: it is bound as
        // `IHandlerAdPlacementAvailable`, the interface named in `BindSubContainer`, and so joins
        // the rules bound by `InstallerAdsCore`.
        sub.Bind<HandlerAdPlacementAvailableFromCooldown>()
            .As<IHandlerAdPlacementAvailable, IInitializable>();
    });
}

}  // namespace

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

// The format travels as an argument rather than as a binding, so the handler gets the format of
// its own provider.
void BindHandlerCallbacks(Container& container, const ConfigAdFormat& configAdFormat) {
    container.Bind<HandlerAdFullscreenCallbacks>().As<IHandlerAdFullscreenCallbacks>().WithArguments(
        configAdFormat);
}

void BindProviderAd(Container& container, const ConfigAdFormat& configAdFormat) {
    container.Bind<ProviderAdFullscreen>().As<IProviderAdFullscreen>().WithArguments(configAdFormat);
}

// Binds the remote string and the ad unit provider that reads it as a pair. The string is narrowed
// to `ProviderAdUnit`, since a plain string binding would otherwise be open to other classes in
// the container. Call it once per container, as a second call would put a second string in front
// of the same class. The binder is returned so that a caller can narrow the provider further.
Binder<ProviderAdUnit> BindProviderAdUnit(Container& container, std::string_view keyRemoteConfig,
                                          const ConfigAdFormat& configAdFormat) {
    ExtensionsContainer::BindRemoteValueString(container, keyRemoteConfig).OnlyFor<ProviderAdUnit>();
    return container.Bind<ProviderAdUnit>().As<IProviderAdUnit>().WithArguments(configAdFormat);
}

// Gives one fullscreen format a container of its own and offers just its `IProviderAdFullscreen`
// outside. Interstitial and rewarded can then bind the same load, callback and ad unit interfaces
// without meeting each other. The key is copied into a `std::string`, because a `string_view`
// could dangle when the lambda runs later.
template <class Internal>
void BindProviderAdFullscreen(Container& container, std::string_view keyRemoteConfig,
                              ConfigAdFormat configAdFormat) {
    container.BindSubContainer<IProviderAdFullscreen>(
        [key = std::string(keyRemoteConfig), format = std::move(configAdFormat)](Container& sub) {
            BindProviderInternal<Internal>(sub, key, format);
        });
}

// Binds the parts behind one fullscreen provider, and is meant to run inside the sub-container
// made by `BindProviderAdFullscreen`. The loader, callbacks, provider and ad unit all receive the
// same format; `Internal` takes none, as its type already stands for one format.
template <class Internal>
void BindProviderInternal(Container& container, std::string_view keyRemoteConfig,
                          const ConfigAdFormat& configAdFormat) {
    container.Bind<HandlerAdFullscreenLoad>().As<IHandlerAdFullscreenLoad>().WithArguments(configAdFormat);
    BindHandlerCallbacks(container, configAdFormat);
    BindProviderAd(container, configAdFormat);
    BindProviderAdUnit(container, keyRemoteConfig, configAdFormat);
    container.Bind<Internal>().template As<IProviderAdFullscreenInternal>();
}

// Binds the mock under the same `IProviderAdFullscreen` as the real providers, so the classes that
// use the interface need no change. It works directly on the given container, without a
// sub-container, and each call binds the mock settings and `ProviderAdMock` along with the
// provider for the format.
void BindMockProvider(Container& container, const ConfigAdFormat& configAdFormat) {
    // Testers change the settings between runs, before the saves are read.
    ExtensionsStorageState::BindStorageStatePreferences<ConfigMockAds>(container,
                                                                       KeyStorageAdsMock::StateAdsMock)
        .OnlyFor<ProviderAdMock>();
    container.Bind<ProviderAdMock>().As<IProviderAdMock>();
    container.Bind<ProviderAdFullscreenMock>().As<IProviderAdFullscreen>().WithArguments(configAdFormat);
}

}  // namespace jigsaw::DiExtensions

namespace jigsaw::inline features {

// Binds what the other ads installers build on: the remote ads config, mediation, `IServiceAds`,
// the fullscreen service, the placement rules and the ad unit configs.
void InstallerAdsCore::InstallBindings(
    Container& container, const ConfigAdsSDK& configAdsSdk, Resource adUnits,
    std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability) {
    // The parsed config is also bound as `IConfigAdsCore`, so a class can depend on that interface
    // without knowing the remote value behind it.
    ExtensionsContainer::BindRemoteValue<RemoteConfigAdsCore>(container, KeyRemoteConfig::VqAdSettings,
                                                              TypesBindAdditionally<IConfigAdsCore>{});
    // Bound under the interface and under its own type, so a class can ask for either one.
    container.Bind<AdMediationStandIn>().As<IAdMediation, AdMediationStandIn>();
    container.Bind<AdBiddingStandIn>().As<IAdBidding, AdBiddingStandIn>();

    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAdsPreferences>(
        container, KeyAdsCore::StatePrefsKeySmartState);
    ExtensionsContainer::BindRemoteValueString(container, KeyRemoteConfig::VqAdKeywords)
        .OnlyFor<HandlerAdsInitializationMediation>();
    // One handler serves both the start of the SDK and its runtime config.
    // `InstallerAdsBannerBidding` binds a further `IHandlerAdsInitialization`, so a class that
    // needs the start handlers has to be ready for more than one.
    container.Bind<HandlerAdsInitializationMediation>()
        .As<IHandlerAdsInitialization, IHandlerAdsRuntimeConfig>()
        .WithArguments(configAdsSdk);
    container.Bind<ServiceAds>().As<IServiceAds>();

    container.Bind<ServiceAdFullscreen>().As<IServiceAdFullscreen>();
    container.Bind<CommandShowAdFullscreen>().As<ICommandShowAdFullscreen>();

    // The flag is narrowed to its provider because a bare bool says nothing about its meaning;
    // other classes ask for `IProviderConfigRewardedEnabled` instead.
    ExtensionsContainer::BindRemoteValueBool(container, KeyRemoteConfig::VqRewardedVideoEnabled)
        .OnlyFor<ProviderConfigRewardedEnabled>();
    container.Bind<ProviderConfigRewardedEnabled>().As<IProviderConfigRewardedEnabled>();
    container.Bind<HandlerModelAdFullScreenRewarded>().As<IHandlerModelAdFullScreen, IInitializable>();
    container.Bind<ProviderModelAdFullScreen>().As<IProviderModelAdFullScreen>();
    container.Bind<ProviderAdFormat>().As<IProviderAdFormat>();

    // Every rule must agree; the cheap ones come first.
    container.Bind<HandlerAdPlacementAvailableFromServiceAds>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableWithInstallDelay>().As<IHandlerAdPlacementAvailable>();
    // Unlike the other rules in this list, this one is also bound as `IInitializable`, so dropping
    // that interface would take away its start call.
    container.Bind<HandlerAdPlacementAvailableWithSessionDelay>()
        .As<IHandlerAdPlacementAvailable, IInitializable>();
    container.Bind<HandlerAdPlacementAvailableFromConfig>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableByLevels>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableByPauseTime>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableAdFullscreenLoaded>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableAdBannerLoaded>().As<IHandlerAdPlacementAvailable>();
    // The availability config was taken by value and is not used again, so it can be moved into
    // the binding.
    container.Bind<ServiceAdPlacements>().As<IServiceAdPlacements>().WithArguments(
        std::move(containerConfigAdAvailability));

    // Narrowed to `ProviderConfigAdUnit`, through which other classes reach the units. Banner
    // bidding binds the same resource type with other data in a sub-container of its own.
    ExtensionsContainer::BindValueResource<ContainerConfigAdUnits>(container, std::move(adUnits))
        .OnlyFor<ProviderConfigAdUnit>();
    container.Bind<ProviderConfigAdUnit>().As<IProviderConfigAdUnit>();
    // Bound without an interface, so it is resolved by its concrete type, like the two banner
    // conditions in `InstallerAdsBanner`.
    container.Bind<ConditionAdsEnabled>();
    DiExtensionsEventConversion::BindEventConversionHandlerMessage<EventAdRevenue>(
        container, KeyAnalyticEventConversion::EventAdRevenue);
}

// Binds the banner from ad loading to its place in the view. The service and the ad unit provider
// share one `ConfigAdFormat`, so both work on the `Banner` format.
void InstallerAdsBanner::InstallBindings(Container& container, Resource bannerSizes) {
    const ConfigAdFormat format{KeyAdFormat::Banner};
    container.Bind<ProviderAdBannerInternal>().As<IProviderAdBannerInternal>();
    container.Bind<ServiceAdBanner>().As<IServiceAdBanner, IInitializable>().WithArguments(format);
    // The view factory stays inside the sub-container, and just the `IHandlerViewBanner` is
    // offered outside.
    container.BindSubContainer<IHandlerViewBanner>([](Container& sub) {
        sub.Bind<FactoryContainerViewBanner>().As<IFactoryContainerViewBanner>();
        sub.Bind<HandlerViewBannerMapId>().As<IHandlerViewBanner>().WithArguments(
            ConfigBannerType{"network"});
    });
    container.Bind<ServiceViewBanner>().As<IServiceViewBanner>();
    // The remote ad unit is bound next to the provider that needs it, inside the sub-container.
    // `InstallerAdsBannerFallback` can therefore add another `IProviderBannerAd` with a different
    // ad unit. The type string "network" is the one given to the view handler above, so change
    // both together.
    container.BindSubContainer<IProviderBannerAd>([format](Container& sub) {
        DiExtensions::BindProviderAdUnit(sub, KeyRemoteConfig::VqAdUnitBanner, format);
        sub.Bind<ProviderBannerAd>().As<IProviderBannerAd>().WithArguments(ConfigBannerType{"network"});
    });
    container.Bind<StrategyDisplayBannerTimer>().As<IStrategyDisplayBanner>();
    // Two calculators share `IHandlerCalculateBanner`, the adaptive one bound first and the one
    // with configured sizes second. Keep that order when adding another, as a class that takes
    // them as a list may depend on it.
    container.Bind<HandlerCalculateBannerAdaptive>().As<IHandlerCalculateBanner>();
    ExtensionsContainer::BindValueResource<ContainerConfigBannerSize>(container, std::move(bannerSizes))
        .OnlyFor<HandlerCalculateBannerConfig>();
    container.Bind<HandlerCalculateBannerConfig>().As<IHandlerCalculateBanner>();
    container.Bind<ServiceCalculateBanner>().As<IServiceCalculateBanner>();
    container.Bind<ConditionBannerAdaptive>();
    // Bound here with the ads rather than with the game screen's own installers, because it needs
    // `IServiceAdPlacements` from the ads core.
    container.Bind<ConditionBannerScreenGame>();
}

InstallerAdsBannerFallback::InstallerAdsBannerFallback(Resource configViewModel,
                                                       Handle<ComponentViewWidget> viewBanner,
                                                       ConfigAdUnit configAdUnit)
    : configViewModel(std::move(configViewModel)),
      viewBanner(std::move(viewBanner)),
      configAdUnit(std::move(configAdUnit)) {}

// Adds a further `IProviderBannerAd` beside the one from the network. Its ad unit is a constant
// given to the installer, so it needs no remote config. The lambda copies the unit and does not
// capture `this`, so it can run after the installer is gone.
void InstallerAdsBannerFallback::InstallBindings(Container& container) {
    container.BindSubContainer<IProviderBannerAd>([adUnit = configAdUnit](Container& sub) {
        sub.Bind<ProviderAdUnitConstant>().As<IProviderAdUnit>().WithArguments(adUnit);
        sub.Bind<ProviderBannerAd>().As<IProviderBannerAd>().WithArguments(ConfigBannerType{"placeholder"});
    });
}

// The two formats differ here: interstitial comes first and rewarded second, with the length made
// by `FactoryCooldownInterFromRewarded`. The config is an aggregate of two keys of the same kind,
// so swapping them would still compile.
void InstallerAdsCooldownFromRewarded::InstallBindings(Container& container) {
    BindCooldown<FactoryCooldownInterFromRewarded>(container,
                                                   {KeyAdFormat::Interstitial, KeyAdFormat::Rewarded});
}

// Here both keys are interstitial, so the cooldown involves that format alone. It is bound
// separately from the rewarded one, and as every rule must agree, an ad has to pass both.
void InstallerAdsCooldownInterstitial::InstallBindings(Container& container) {
    BindCooldown<FactoryCooldownInter>(container, {KeyAdFormat::Interstitial, KeyAdFormat::Interstitial});
}

// The internal provider type, the remote key and the format are three separate arguments that must
// name the same kind of ad; the compiler does not notice a mix-up.
void InstallerAdsInterstitial::InstallBindings(Container& container) {
    DiExtensions::BindProviderAdFullscreen<ProviderAdFullscreenInternalInterstitial>(
        container, KeyRemoteConfig::VqAdUnitInterstitial, ConfigAdFormat{KeyAdFormat::Interstitial});
}

void InstallerAdsRewarded::InstallBindings(Container& container) {
    DiExtensions::BindProviderAdFullscreen<ProviderAdFullscreenInternalRewarded>(
        container, KeyRemoteConfig::VqAdUnitRewarded, ConfigAdFormat{KeyAdFormat::Rewarded});
}

// Binds the saved revenue state, the two handlers that share `IHandlerAdRevenue`, and the service
// over them.
void InstallerAdsRevenue::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorageNestedDict<StateAdsRevenue>(container,
                                                                                        "StateAdsRevenue");
    container.Bind<HandlerAdRevenueAttribution>().As<IHandlerAdRevenue>();
    // The all-time handler is also bound as `IHandlerEventConversionSent`. Its state key and the
    // four event names, from 10 cents to 1 dollar, are passed in as arguments, so the list of
    // events is changed here and not in the handler.
    container.Bind<HandlerAdRevenueAllTime>()
        .As<IHandlerAdRevenue, IHandlerEventConversionSent>()
        .WithArguments(std::string(KeyAdsCore::StateAdRevenueAllTime),
                       std::vector<std::string>{"ad_revenue_10_cent", "ad_revenue_20_cent",
                                                "ad_revenue_50_cent", "ad_revenue_1_dollar"});
    container.Bind<ServiceAdRevenue>().As<IServiceAdRevenue>();
}

// Binds the saved state of rewarded shows with the service and the command for them.
// `InitializableRewardInflow` takes the `IServiceRewardInflow` from here, so this has to be
// installed for that startup step to resolve.
void InstallerStateAdRewarded::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateRewardedAdShow>(container,
                                                                                  "StateAdsRewarded");
    container.Bind<ServiceRewardInflow>().As<IServiceRewardInflow>();
    container.Bind<CommandShowRewardedAdFullScreen>().As<ICommandShowRewardedAdFullScreen>();
}

// Adds banner bidding beside mediation: one more start handler, and a controller with ad units of
// its own.
void InstallerAdsBannerBidding::InstallBindings(Container& container, Resource adUnits,
                                                const ConfigAdsBannerBidding& config) {
    container.Bind<HandlerAdsInitializationBidding>().As<IHandlerAdsInitialization>().WithArguments(config);
    container
        .BindSubContainer<IProviderAdUnit>([adUnits = std::move(adUnits)](Container& sub) {
            // The lambda is not mutable, so its captured resource is const and is copied here, not
            // moved. Running it again would bind the same resource.
            ExtensionsContainer::BindValueResource<ContainerConfigAdUnits>(sub, adUnits)
                .OnlyFor<ProviderConfigAdUnit>();
            sub.Bind<ProviderConfigAdUnit>().As<IProviderConfigAdUnit>();
            // Inside this sub-container the ad unit comes from the config resource and not from a
            // remote string. `OnlyFor` on the outer binding gives this `IProviderAdUnit` to
            // `ControllerBannerBidding` alone.
            sub.Bind<ProviderAdUnitFromConfig>().As<IProviderAdUnit>().WithArguments(
                ConfigAdFormat{KeyAdFormat::Banner});
        })
        .OnlyFor<ControllerBannerBidding>();
    container.Bind<ControllerBannerBidding>().As<IInitializable>();
}

// The arguments are taken by value and moved into the members. The two ad unit resources have the
// same type, so the order of the arguments is what keeps the core units and the bidding units
// apart.
InstallerAds::InstallerAds(ConfigAdsSDK configAdsSDK, Resource containerConfigAdUnits,
                           Resource containerConfigBannerSize,
                           std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability,
                           Resource configViewModelSnackbarNoAdAvailable,
                           Resource containerConfigAdUnitsBannerBidding,
                           ConfigAdsBannerBidding configAdsBannerBidding)
    : configAdsSDK(std::move(configAdsSDK)),
      containerConfigAdUnits(std::move(containerConfigAdUnits)),
      containerConfigBannerSize(std::move(containerConfigBannerSize)),
      containerConfigAdAvailability(std::move(containerConfigAdAvailability)),
      configViewModelSnackbarNoAdAvailable(std::move(configViewModelSnackbarNoAdAvailable)),
      containerConfigAdUnitsBannerBidding(std::move(containerConfigAdUnitsBannerBidding)),
      configAdsBannerBidding(std::move(configAdsBannerBidding)) {}

// Passes the members on without moving them, so they stay filled after the call. The core goes
// first, which puts its placement rules ahead of the cooldown rules in binding order; keep it
// ahead of both cooldown installers.
void InstallerAds::InstallBindings(Container& container) {
    InstallerAdsCore::Install(container, configAdsSDK, containerConfigAdUnits, containerConfigAdAvailability);
    InstallerServicesAdsAnalytics::Install(container);
    InstallerAdsBanner::Install(container, containerConfigBannerSize);
    InstallerAdsCooldownFromRewarded::Install(container);
    InstallerAdsCooldownInterstitial::Install(container);
    InstallerAdsInterstitial::Install(container);
    InstallerAdsRevenue::Install(container);
    InstallerAdsRewarded::Install(container);
    InstallerStateAdRewarded::Install(container);
    InstallerUiAdsAvailability::Install(container);
    InstallerUiAlertNoAds::Install(container, configViewModelSnackbarNoAdAvailable);
    InstallerAdsBannerBidding::Install(container, containerConfigAdUnitsBannerBidding,
                                       configAdsBannerBidding);
    InstallerAdsMock::Install(container);
}

// Binds the SDK's start and then the fullscreen service, whose providers listen for that start.
// Both steps need the services from `InstallerAdsCore`.
void InstallerInitializableAds::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableAds>(stage);
    DiExtensions::BindInitializableProject<InitializableAdsFullscreen>(stage);
}

// Kept apart from `InstallerInitializableAds`, so the check can be put in a startup stage other
// than the one that starts the SDK.
void InstallerInitializableAdsAvailability::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableAdAvailable>(stage);
}

// A separate installer as well, so the caller chooses the stage. The stage must be able to resolve
// `IServiceRewardInflow`, which `InstallerStateAdRewarded` binds.
void InstallerInitializableRewardedInflow::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableRewardInflow>(stage);
}

}  // namespace jigsaw::inline features
