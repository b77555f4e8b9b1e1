#include "services/analytics/startup/installer_analytics.hpp"

#include "app/values/provider_value_resource.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/adapters/ab_segment.hpp"
#include "services/analytics/adapters/attribution_analytics.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"
#include "services/analytics/adapters/metrics_analytics.hpp"
#include "services/analytics/adapters/mobile_suite_analytics.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "services/analytics/startup/controller_analytics_project_initialization.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

class InitializableAnalytics final : public IInitializableProject {
public:
    explicit InitializableAnalytics(IServiceAnalyticEvents& serviceAnalyticEvents)
        : _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<> InitializeProject() override {
        _serviceAnalyticEvents.Initialize().Forget();
        return {};
    }

private:
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace

InstallerAnalytics::InstallerAnalytics(ConfigMapperAnalyticEvent configMapperMetricsSdk,
                                       ConfigMapperAnalyticEvent configMapperAnalyticsPlatform,
                                       ConfigMapperAnalyticEvent configMapperAttribution,
                                       ConfigMapperAnalyticEvent configMapperBi, Resource configMetricsSdk,
                                       Resource configAttribution,
                                       OptionsCollectorProperties optionsCollectorProperties)
    : configMapperMetricsSdk(std::move(configMapperMetricsSdk)),
      configMapperAnalyticsPlatform(std::move(configMapperAnalyticsPlatform)),
      configMapperAttribution(std::move(configMapperAttribution)),
      configMapperBi(std::move(configMapperBi)),
      configMetricsSdk(std::move(configMetricsSdk)),
      configAttribution(std::move(configAttribution)),
      optionsCollectorProperties(std::move(optionsCollectorProperties)) {}

void InstallerAnalytics::InstallBindings(Container& container) {
    InstallerAnalyticsCore::Install(container);
    InstallerAnalyticsMetrics::Install(container, configMapperMetricsSdk);
    InstallerAnalyticsMobileSuite::Install(container, configMapperAnalyticsPlatform);
    InstallerAnalyticsAttribution::Install(container, configMapperAttribution);
    InstallerAnalyticsBi::Install(container, configMapperBi, optionsCollectorProperties);
    InstallerMetrics::Install(container, configMetricsSdk);
    InstallerAttribution::Install(container, configAttribution);
    InstallerMobileSuite::Install(container);
    InstallerBi::Install(container);
    InstallerAnalyticsEventConversion::Install(container);
}

void InstallerAnalyticsCore::InstallBindings(Container& container) {
    InstallAnalyticSender(container);
    InstallAnalyticUserProperty(container);
}

void InstallerAnalyticsCore::InstallAnalyticSender(Container& container) {
    container.Bind<ServiceAnalyticEvents>().As<IServiceAnalyticEvents>();
}

void InstallerAnalyticsCore::InstallAnalyticUserProperty(Container& container) {
    container.Bind<ServiceAnalyticPropertyContainer>().As<IServiceAnalyticUserProperty>();
    container.Bind<HandlerAnalyticPropertyMetrics>()
        .As<IHandlerAnalyticProperty>()
        .OnlyFor<ServiceAnalyticPropertyContainer>();
    container.Bind<HandlerAnalyticPropertyMobileSuite>()
        .As<IHandlerAnalyticProperty>()
        .OnlyFor<ServiceAnalyticPropertyContainer>();
}

void InstallerAnalyticsMetrics::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventMetrics>(container,
                                                                               _configMapperMetrics);
}

void InstallerAnalyticsMobileSuite::InstallBindings(Container& container) {
    container.Bind<ServiceMobileSuiteAnalytics>().As<IServiceMobileSuiteAnalytics>();
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventMobileSuite>(container,
                                                                                   _configMapperMobileSuite);
}

void InstallerAnalyticsAttribution::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventAttribution>(container,
                                                                                   _configMapperAttribution);
}

void InstallerAnalyticsBi::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventBiAnalytics>(container,
                                                                                   _configMapperBi);
    BindBiProperties(container, _options);
    BindBiIsTest(container, _options);
    BindBiConfig(container);
    BindAbSegment(container);
}

void InstallerAnalyticsBi::BindBiProperties(Container& container, const OptionsCollectorProperties& options) {
    if (options.bindBiProperties) options.bindBiProperties(container);
}

void InstallerAnalyticsBi::BindBiIsTest(Container& container, const OptionsCollectorProperties& options) {
    if (options.bindBiIsTest) options.bindBiIsTest(container);
}

void InstallerAnalyticsBi::BindBiConfig(Container& container) {
    ExtensionsContainer::BindRemoteValueString(container, KeyRemoteConfig::VqBiConfig)
        .OnlyFor<InitializableBiPropertyConfig>();
}

void InstallerAnalyticsBi::BindAbSegment(Container& container) {
    ExtensionsContainer::BindRemoteValueString(container, KeyRemoteConfig::VqAbSegKeywords)
        .OnlyFor<InitializablePropertyAbSegment, InitializableBiPropertyAbTestGroup>();
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAnalyticsAbSegment>(
        container, KeyStorageState::StateAnalyticsAbSegment);
}

void InstallerMetrics::InstallBindings(Container& container) {
    container.Bind<MetricsStandIn>().As<IMetricsSdk>();
    container.Bind<ServiceMetrics>().As<IServiceMetrics>();
    ExtensionsContainer::BindValueResource<ConfigMetrics>(container, configMetrics)
        .OnlyFor<ProviderMetrics>();
    container.Bind<ProviderMetrics>().As<IProviderMetrics>();
}

void InstallerAttribution::InstallBindings(Container& container) {
    container.Bind<AttributionStandIn>().As<IAttributionSdk>();
    ExtensionsContainer::BindValueResourceAsync<ConfigAttribution>(container, configAttribution)
        .OnlyFor<ServiceAttribution>();
    container.Bind<ServiceAttribution>().As<IServiceAttribution, IServiceUserProfile, IProviderDeviceId>();
    container.Bind<ListenerAttributionConversion>();
}

void InstallerAnalyticsProjectInitialization::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<ControllerAnalyticsProjectInitialization>(container);
}

void InstallerInitializableMobileSuite::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableMobileSuite>(container);
    DiExtensions::BindInitializableProject<InitializableCrashReports>(container);
}

void InstallerInitializableAnalyticsCore::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableMetrics>(container);
    DiExtensions::BindInitializableProject<InitializableAttribution>(container);
    DiExtensions::BindInitializableProject<InitializableAnalytics>(container);
    DiExtensions::BindInitializableProject<InitializablePropertyConversion>(container);
    container.Bind<ProviderDeviceIdMetrics>()
        .As<IProviderDeviceId>()
        .OnlyFor<InitializableMetricsDeviceId, InitializableBiPropertyMetricsId>();
    DiExtensions::BindInitializableProject<InitializableMetricsDeviceId>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyMetricsId>(container);
}

void InstallerInitializableAnalyticsProps::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableBiPropertyIsTest>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyConfig>(container);
    DiExtensions::BindInitializableProject<InitializablePropertyAbSegment>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyAbTestGroup>(container);
}

}  // namespace jigsaw::inline services
