#pragma once

#include <functional>
#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "platform/analytics/metrics_sdk.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"

namespace jigsaw::inline services {

/// The tables of the outside services, and what the collector's own properties need from the layers above.
struct InstallerOptionsAnalytics {
    std::string configMapperMetrics = "config/analytics/metrics";
    std::string configMapperMobileSuite = "config/analytics/mobile_suite";
    std::string configMapperAttribution = "config/analytics/attribution";
    std::string configMapperBi = "config/analytics/bi";
    /// Binds the collector's state properties.
    std::function<void(Container&)> bindBiProperties;
    /// Binds the test flag, for `InitializableBiPropertyIsTest` only.
    std::function<void(Container&)> bindBiIsTest;
};

/// The core and every outside service, the mobile suite that the remote configuration needs among them.
/// The services' tables are read at once.
struct InstallerAnalytics : FeatureInstaller<InstallerAnalytics, const InstallerOptionsAnalytics&> {
    void InstallBindings(Container& container, const InstallerOptionsAnalytics& options);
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
                                                     const InstallerOptionsAnalytics&> {
public:
    InstallerAnalyticsBi(const ConfigMapperAnalyticEvent& configMapperBi,
                         const InstallerOptionsAnalytics& options)
        : _configMapperBi(configMapperBi), _options(options) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperBi;
    InstallerOptionsAnalytics _options;

    static void BindBiProperties(Container& container, const InstallerOptionsAnalytics& options);
    static void BindBiIsTest(Container& container, const InstallerOptionsAnalytics& options);
    /// The collector's remote configuration text, for its own step only.
    static void BindBiConfig(Container& container);
    /// The remote segment keywords for the two steps that read them, and the saved segment.
    static void BindAbSegment(Container& container);
};

/// The app metrics: its service, its configuration from the settings file, and its provider.
struct InstallerMetrics : FeatureInstaller<InstallerMetrics> {
    void InstallBindings(Container& container);
};

/// The install attribution, which is also the user profile and the device id, and its conversion listener.
/// Its configuration comes from the settings file.
struct InstallerAttribution : FeatureInstaller<InstallerAttribution> {
    void InstallBindings(Container& container);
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
