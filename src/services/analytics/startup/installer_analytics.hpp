#pragma once

#include <functional>
#include <utility>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "platform/analytics/metrics_sdk.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"

namespace jigsaw::inline services {

/// What the collector's own properties need from the layers above.
struct OptionsCollectorProperties {
    /// Binds the collector's state properties.
    std::function<void(Container&)> bindBiProperties;
    /// Binds the test flag, for `InitializableBiPropertyIsTest` only.
    std::function<void(Container&)> bindBiIsTest;
};

/// The core and every outside service, the mobile suite that the remote configuration needs among them: each
/// service with its table of events, and the app metrics and the attribution with their configurations,
/// which are read at their first use.
struct InstallerAnalytics
    : FeatureInstaller<InstallerAnalytics, ConfigMapperAnalyticEvent, ConfigMapperAnalyticEvent,
                       ConfigMapperAnalyticEvent, ConfigMapperAnalyticEvent, Resource, Resource,
                       OptionsCollectorProperties> {
    InstallerAnalytics(ConfigMapperAnalyticEvent configMapperMetricsSdk,
                       ConfigMapperAnalyticEvent configMapperAnalyticsPlatform,
                       ConfigMapperAnalyticEvent configMapperAttribution,
                       ConfigMapperAnalyticEvent configMapperBi, Resource configMetricsSdk,
                       Resource configAttribution, OptionsCollectorProperties optionsCollectorProperties);

    void InstallBindings(Container& container);

    ConfigMapperAnalyticEvent configMapperMetricsSdk;
    ConfigMapperAnalyticEvent configMapperAnalyticsPlatform;
    ConfigMapperAnalyticEvent configMapperAttribution;
    ConfigMapperAnalyticEvent configMapperBi;
    Resource configMetricsSdk;
    Resource configAttribution;
    OptionsCollectorProperties optionsCollectorProperties;
};

/// The event service, and the user properties of the app metrics and then the mobile suite.
struct InstallerAnalyticsCore : FeatureInstaller<InstallerAnalyticsCore> {
    void InstallBindings(Container& container);

private:
    static void InstallAnalyticSender(Container& container);
    static void InstallAnalyticUserProperty(Container& container);
};

// Each service in the order in which it gets every event.

class InstallerAnalyticsMetrics
    : public FeatureInstaller<InstallerAnalyticsMetrics, const ConfigMapperAnalyticEvent&> {
public:
    explicit InstallerAnalyticsMetrics(const ConfigMapperAnalyticEvent& configMapperMetrics)
        : _configMapperMetrics(configMapperMetrics) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperMetrics;
};

class InstallerAnalyticsMobileSuite
    : public FeatureInstaller<InstallerAnalyticsMobileSuite, const ConfigMapperAnalyticEvent&> {
public:
    explicit InstallerAnalyticsMobileSuite(const ConfigMapperAnalyticEvent& configMapperMobileSuite)
        : _configMapperMobileSuite(configMapperMobileSuite) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperMobileSuite;
};

class InstallerAnalyticsAttribution
    : public FeatureInstaller<InstallerAnalyticsAttribution, const ConfigMapperAnalyticEvent&> {
public:
    explicit InstallerAnalyticsAttribution(const ConfigMapperAnalyticEvent& configMapperAttribution)
        : _configMapperAttribution(configMapperAttribution) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperAttribution;
};

/// The collector's events and properties, its configuration and the A/B segment.
class InstallerAnalyticsBi : public FeatureInstaller<InstallerAnalyticsBi, const ConfigMapperAnalyticEvent&,
                                                     const OptionsCollectorProperties&> {
public:
    InstallerAnalyticsBi(const ConfigMapperAnalyticEvent& configMapperBi,
                         const OptionsCollectorProperties& options)
        : _configMapperBi(configMapperBi), _options(options) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperBi;
    OptionsCollectorProperties _options;

    static void BindBiProperties(Container& container, const OptionsCollectorProperties& options);
    static void BindBiIsTest(Container& container, const OptionsCollectorProperties& options);
    /// The collector's remote configuration text, for its own step only.
    static void BindBiConfig(Container& container);
    /// The remote segment keywords for the two steps that read them, and the saved segment.
    static void BindAbSegment(Container& container);
};

/// The app metrics: its service, its configuration `configMetrics`, and its provider.
struct InstallerMetrics : FeatureInstaller<InstallerMetrics, Resource> {
    explicit InstallerMetrics(Resource configMetrics) : configMetrics(std::move(configMetrics)) {}

    void InstallBindings(Container& container);

    Resource configMetrics;
};

/// The install attribution, which is also the user profile and the device id, and its conversion listener,
/// with its configuration `configAttribution`.
struct InstallerAttribution : FeatureInstaller<InstallerAttribution, Resource> {
    explicit InstallerAttribution(Resource configAttribution)
        : configAttribution(std::move(configAttribution)) {}

    void InstallBindings(Container& container);

    Resource configAttribution;
};

/// The start-up step that times the others.
struct InstallerAnalyticsProjectInitialization : FeatureInstaller<InstallerAnalyticsProjectInitialization> {
    void InstallBindings(Container& container);
};

/// Starts the mobile suite and its crash reports. Like all below, it holds its stage up for nothing.
struct InstallerInitializableMobileSuite : FeatureInstaller<InstallerInitializableMobileSuite> {
    void InstallBindings(Container& container);
};

/// Starts the other services and the queues.
struct InstallerInitializableAnalyticsCore : FeatureInstaller<InstallerInitializableAnalyticsCore> {
    void InstallBindings(Container& container);
};

/// Reports what depends on the remote configuration.
struct InstallerInitializableAnalyticsProps : FeatureInstaller<InstallerInitializableAnalyticsProps> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline services
