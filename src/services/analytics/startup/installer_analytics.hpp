#pragma once

#include <utility>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "platform/analytics/metrics_sdk.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"

namespace jigsaw::inline services {

/// The event service, and the user properties of the app metrics and then the mobile suite.
struct InstallerAnalyticsCore : FeatureInstaller<InstallerAnalyticsCore> {
    void InstallBindings(Container& container);

private:
    static void InstallAnalyticSender(Container& container);
    static void InstallAnalyticUserProperty(Container& container);
};

// Each service in the order in which it gets every event; the collector's, which reads the game, is the
// features'.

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
