/*
 * Assembles the analytics bindings from one event table per service and two configuration
 * resources. The top installer hands each part to the installer of its service; the collector's
 * installer then binds its event handler, state properties, test flag, remote texts and saved
 * segment. Values with general types, such as a string or a bool, are bound for named consumers
 * only, so that they do not mix.
 */
#include "features/analytics/installer_analytics.hpp"

#include <utility>

#include "app/startup/service_mobile_suite.hpp"
#include "engine/di/container.hpp"
#include "features/analytics/collector_properties.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/adapters/ab_segment.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "services/analytics/startup/installer_analytics.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

// The four mappers share one type, and so do the two resources. A swapped pair still compiles and
// gives one service the table or configuration of another, so callers must keep this order.
InstallerAnalytics::InstallerAnalytics(ConfigMapperAnalyticEvent configMapperMetricsSdk,
                                       ConfigMapperAnalyticEvent configMapperAnalyticsPlatform,
                                       ConfigMapperAnalyticEvent configMapperAttribution,
                                       ConfigMapperAnalyticEvent configMapperBi, Resource configMetricsSdk,
                                       Resource configAttribution)
    : configMapperMetricsSdk(std::move(configMapperMetricsSdk)),
      configMapperAnalyticsPlatform(std::move(configMapperAnalyticsPlatform)),
      configMapperAttribution(std::move(configMapperAttribution)),
      configMapperBi(std::move(configMapperBi)),
      configMetricsSdk(std::move(configMetricsSdk)),
      configAttribution(std::move(configAttribution)) {}

void InstallerAnalytics::InstallBindings(Container& container) {
    InstallerAnalyticsCore::Install(container);
    InstallerAnalyticsMetrics::Install(container, configMapperMetricsSdk);
    InstallerAnalyticsMobileSuite::Install(container, configMapperAnalyticsPlatform);
    InstallerAnalyticsAttribution::Install(container, configMapperAttribution);
    // Only this mapper goes to the collector; its installer keeps a copy of its own.
    InstallerAnalyticsBi::Install(container, configMapperBi);
    InstallerMetrics::Install(container, configMetricsSdk);
    InstallerAttribution::Install(container, configAttribution);
    InstallerMobileSuite::Install(container);
    InstallerBi::Install(container);
    InstallerAnalyticsEventConversion::Install(container);
}

void InstallerAnalyticsBi::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventBiAnalytics>(container,
                                                                                   _configMapperBi);
    BindBiProperties(container);
    BindBiIsTest(container);
    BindBiConfig(container);
    BindAbSegment(container);
}

void InstallerAnalyticsBi::BindBiProperties(Container& container) {
    InstallerBiProperties::Install(container);
}

void InstallerAnalyticsBi::BindBiIsTest(Container& container) {
    // `IProviderValue<bool>` says nothing about which flag it holds, so the binding is limited to
    // the one step that wants the test flag.
    container.Bind<BiPropertyIsTest>()
        .As<IProviderValue<bool>>()
        .Transient()
        .OnlyFor<InitializableBiPropertyIsTest>();
}

void InstallerAnalyticsBi::BindBiConfig(Container& container) {
    ExtensionsContainer::BindRemoteValueString(container, KeyRemoteConfig::VqBiConfig)
        .OnlyFor<InitializableBiPropertyConfig>();
}

void InstallerAnalyticsBi::BindAbSegment(Container& container) {
    // One remote text serves both consumers, the segment property and the test group property, so
    // a change of the keywords concerns the two alike.
    ExtensionsContainer::BindRemoteValueString(container, KeyRemoteConfig::VqAbSegKeywords)
        .OnlyFor<InitializablePropertyAbSegment, InitializableBiPropertyAbTestGroup>();
    // The segment state has its own storage key, apart from the remote keywords bound above.
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAnalyticsAbSegment>(
        container, KeyStorageState::StateAnalyticsAbSegment);
}

}  // namespace jigsaw::inline features
