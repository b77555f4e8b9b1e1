#include "features/ads/installer_ads.hpp"

#include "app/startup/service_initialize_project.hpp"
#include "app/values/provider_value_resource.hpp"
#include "engine/di/container.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/ads/placements/handlers_ad_placement_available.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/ads/widgets/command_show_alert_no_ad.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

using RemoteConfigAdsCore = RemoteConfigValueSerializableJson<std::shared_ptr<ConfigAppAds>>;
JIGSAW_TYPE(RemoteConfigAdsCore);

namespace {

class InitializableAds final : public IInitializableProject, public Owner {
public:
    InitializableAds(IServiceAds& serviceAds, IServiceAdFullscreen& serviceAdFullscreen)
        : _serviceAds(serviceAds), _serviceAdFullscreen(serviceAdFullscreen) {}

    Task<> InitializeProject() override {
        // The providers listen for the SDK's start, so they come first; the start itself may never end.
        _serviceAdFullscreen.Initialize();
        _serviceAds.Initialize().Forget();
        co_return;
    }

private:
    IServiceAds& _serviceAds;
    IServiceAdFullscreen& _serviceAdFullscreen;
};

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

class InitializableAdsAvailability final : public IInitializableProject, public Owner {
public:
    explicit InitializableAdsAvailability(IServiceAdPlacements& placements) : _placements(placements) {}

    Task<> InitializeProject() override {
        _placements.BeginCheckAvailability().Forget();
        co_return;
    }

private:
    IServiceAdPlacements& _placements;
};

void BindCooldown(Container& container, std::string from, std::string target,
                  HandlerAdPlacementAvailableFromCooldown::Duration duration) {
    container.BindSubContainer<IHandlerAdPlacementAvailable>(
        [from = std::move(from), target = std::move(target), duration = std::move(duration)](Container& sub) {
            sub.Bind<HandlerAdPlacementAvailableFromCooldown>()
                .As<IHandlerAdPlacementAvailable>()
                .WithArguments(from, target, duration)
                .NonLazy();
        });
}

}  // namespace

void InstallerAdsCore::Install(Container& container) {
    BindRemoteValue<RemoteConfigAdsCore>(container, KeyRemoteConfig::VqAdSettings);
    BindRemoteValueBool(container, KeyRemoteConfig::VqRewardedVideoEnabled)
        .WhenInjectedInto<ProviderConfigRewardedEnabled>();
    container.Bind<ProviderConfigRewardedEnabled>().As<IProviderConfigRewardedEnabled>();
    container.Bind<ConditionBannerAdaptive>();
    container.Bind<ConditionAdsEnabled>();

    BindStorageStateToDefaultStorage<StateAdsPreferences>(container, KeyAdsCore::StatePrefsKeySmartState);
    container.Bind<ServiceAds>().As<IServiceAds>();
    container.Bind<ServiceAdFullscreen>().As<IServiceAdFullscreen>();

    // Every rule must agree; the cheap ones come first.
    container.Bind<HandlerAdPlacementAvailableFromConfig>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableFromServiceAds>().As<IHandlerAdPlacementAvailable>();
    container.Bind<HandlerAdPlacementAvailableByLevels>().As<IHandlerAdPlacementAvailable>();
    BindCooldown(container, KeyAdFormat::Interstitial, KeyAdFormat::Interstitial,
                 [](const ConfigAppAds& config) { return config.Interstitial.cooldownSec; });
    BindCooldown(container, KeyAdFormat::Rewarded, KeyAdFormat::Interstitial, [](const ConfigAppAds& config) {
        return config.Interstitial.cooldownResetAfterRewardedSec;
    });
    container.Bind<HandlerAdPlacementAvailableAdFullscreenLoaded>().As<IHandlerAdPlacementAvailable>();
    BindValueResource<ContainerConfigAdAvailability>(container, std::string("config/ads_availability"))
        .WhenInjectedInto<ServiceAdPlacements>();
    container.Bind<ServiceAdPlacements>().As<IServiceAdPlacements>();

    container.Bind<HandlerModelAdFullScreenRewarded>().As<IHandlerModelAdFullScreen>();
    container.Bind<ProviderModelAdFullScreen>().As<IProviderModelAdFullScreen>();
    container.Bind<CommandShowAdFullscreen>().As<ICommandShowAdFullscreen>();

    BindStorageStateToDefaultStorage<StateRewardedAdShow>(container, "StateAdsRewarded");
    container.Bind<ServiceRewardInflow>().As<IServiceRewardInflow>();
    InstallerUiAlertNoAds::Install(container);
    container.Bind<CommandShowRewardedAdFullScreen>().As<ICommandShowRewardedAdFullScreen>();
}

void InstallerInitializableAds::Install(Container& stage) {
    BindInitializableProject<InitializableAds>(stage);
    BindInitializableProject<InitializableRewardInflow>(stage);
    BindInitializableProject<InitializableAdsAvailability>(stage);
}

}  // namespace jigsaw::inline features
