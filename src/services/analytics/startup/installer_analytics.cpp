/*
 * Tells the container which classes stand behind the analytics interfaces and which start-up steps
 * run them. The core installer binds the event service and the user properties, the next three
 * each add the handler of one outside service with its mapping, and two more bind the metrics and
 * attribution services themselves. The remaining installers bind only start-up steps, apart from
 * one device id provider that is limited to two of those steps. Installing a service and
 * installing the step that starts it are separate, so a feature needs both.
 */
#include "services/analytics/startup/installer_analytics.hpp"

#include "app/values/provider_value_resource.hpp"
#include "services/analytics/adapters/ab_segment.hpp"
#include "services/analytics/adapters/attribution_analytics.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"
#include "services/analytics/adapters/metrics_analytics.hpp"
#include "services/analytics/adapters/mobile_suite_analytics.hpp"
#include "services/analytics/conversion/event_conversion.hpp"
#include "services/analytics/startup/controller_analytics_project_initialization.hpp"

namespace jigsaw::inline services {
namespace {

class InitializableAnalytics final : public IInitializableProject {
public:
    explicit InitializableAnalytics(IServiceAnalyticEvents& serviceAnalyticEvents)
        : _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<> InitializeProject() override {
        // Not awaited, so the step is done at once. The delivery loops run on for as long as the
        // event service lives.
        _serviceAnalyticEvents.Initialize().Forget();
        return {};
    }

private:
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace

void InstallerAnalyticsCore::InstallBindings(Container& container) {
    InstallAnalyticSender(container);
    InstallAnalyticUserProperty(container);
}

void InstallerAnalyticsCore::InstallAnalyticSender(Container& container) {
    // The service takes its handlers as a list in its constructor, so a further outside service
    // needs a handler binding of its own and no change here.
    container.Bind<ServiceAnalyticEvents>().As<IServiceAnalyticEvents>();
}

void InstallerAnalyticsCore::InstallAnalyticUserProperty(Container& container) {
    container.Bind<ServiceAnalyticPropertyContainer>().As<IServiceAnalyticUserProperty>();
    // Both handlers are bound to the same interface, and the property container takes them as a
    // list. It sets each property in the order of that list, the metrics first.
    container.Bind<HandlerAnalyticPropertyMetrics>()
        .As<IHandlerAnalyticProperty>()
        .OnlyFor<ServiceAnalyticPropertyContainer>();
    container.Bind<HandlerAnalyticPropertyMobileSuite>()
        .As<IHandlerAnalyticProperty>()
        .OnlyFor<ServiceAnalyticPropertyContainer>();
}

// The mapping is the installer's own copy, so the one given to its constructor need not outlive
// that call.
void InstallerAnalyticsMetrics::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventMetrics>(container,
                                                                               _configMapperMetrics);
}

void InstallerAnalyticsMobileSuite::InstallBindings(Container& container) {
    // The suite's own service is bound here beside its handler, whereas those of the metrics and
    // the attribution have installers of their own.
    container.Bind<ServiceMobileSuiteAnalytics>().As<IServiceMobileSuiteAnalytics>();
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventMobileSuite>(container,
                                                                                   _configMapperMobileSuite);
}

void InstallerAnalyticsAttribution::InstallBindings(Container& container) {
    ExtensionsContainer::BindHandlerAnalyticEvent<HandlerAnalyticEventAttribution>(container,
                                                                                   _configMapperAttribution);
}

void InstallerMetrics::InstallBindings(Container& container) {
    // Bound behind IMetricsSdk, so changing the implementation touches this line and none of the
    // classes that use the interface.
    container.Bind<MetricsStandIn>().As<IMetricsSdk>();
    container.Bind<ServiceMetrics>().As<IServiceMetrics>();
    // OnlyFor keeps the configuration to the provider, so other classes have to go through
    // IProviderMetrics.
    ExtensionsContainer::BindValueResource<ConfigMetrics>(container, configMetrics)
        .OnlyFor<ProviderMetrics>();
    container.Bind<ProviderMetrics>().As<IProviderMetrics>();
}

void InstallerAttribution::InstallBindings(Container& container) {
    container.Bind<AttributionStandIn>().As<IAttributionSdk>();
    ExtensionsContainer::BindValueResourceAsync<ConfigAttribution>(container, configAttribution)
        .OnlyFor<ServiceAttribution>();
    // One service answers for all three interfaces, so the player's id and the default device id
    // have the same source.
    container.Bind<ServiceAttribution>().As<IServiceAttribution, IServiceUserProfile, IProviderDeviceId>();
    container.Bind<ListenerAttributionConversion>();
}

// This step has to run before those it reports. A begin raised before its handlers are registered
// is missed, and the end of that listed step would then report 0 seconds however long it took.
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
    // It need not wait for the two services above to finish starting, as each queue asks its
    // handler's IsInitialized before it hands an event over.
    DiExtensions::BindInitializableProject<InitializableAnalytics>(container);
    DiExtensions::BindInitializableProject<InitializablePropertyConversion>(container);
    // Limited to the two steps that need the metrics id. Any other class that asks for
    // IProviderDeviceId still gets the attribution service, with which an unlimited binding would
    // compete.
    container.Bind<ProviderDeviceIdMetrics>()
        .As<IProviderDeviceId>()
        .OnlyFor<InitializableMetricsDeviceId, InitializableBiPropertyMetricsId>();
    DiExtensions::BindInitializableProject<InitializableMetricsDeviceId>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyMetricsId>(container);
}

// None of these four steps is in StepsReported, so their begin and end go unreported, but one that
// is open for 11 seconds still shows up as delayed.
void InstallerInitializableAnalyticsProps::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableBiPropertyIsTest>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyConfig>(container);
    DiExtensions::BindInitializableProject<InitializablePropertyAbSegment>(container);
    DiExtensions::BindInitializableProject<InitializableBiPropertyAbTestGroup>(container);
}

}  // namespace jigsaw::inline services
