// The project's analytics: the core and every outside service, the maker's collector with the properties that
// it reads of the game.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"

namespace jigsaw::inline features {

/// The core and every outside service, the mobile suite that the remote configuration needs among them: each
/// service with its table of events, and the app metrics and the attribution with their configurations,
/// which are read at their first use.
struct InstallerAnalytics
    : FeatureInstaller<InstallerAnalytics, ConfigMapperAnalyticEvent, ConfigMapperAnalyticEvent,
                       ConfigMapperAnalyticEvent, ConfigMapperAnalyticEvent, Resource, Resource> {
    InstallerAnalytics(ConfigMapperAnalyticEvent configMapperMetricsSdk,
                       ConfigMapperAnalyticEvent configMapperAnalyticsPlatform,
                       ConfigMapperAnalyticEvent configMapperAttribution,
                       ConfigMapperAnalyticEvent configMapperBi, Resource configMetricsSdk,
                       Resource configAttribution);

    void InstallBindings(Container& container);

    ConfigMapperAnalyticEvent configMapperMetricsSdk;
    ConfigMapperAnalyticEvent configMapperAnalyticsPlatform;
    ConfigMapperAnalyticEvent configMapperAttribution;
    ConfigMapperAnalyticEvent configMapperBi;
    Resource configMetricsSdk;
    Resource configAttribution;
};

/// The collector's events and properties, its configuration and the A/B segment.
class InstallerAnalyticsBi : public FeatureInstaller<InstallerAnalyticsBi, const ConfigMapperAnalyticEvent&> {
public:
    explicit InstallerAnalyticsBi(const ConfigMapperAnalyticEvent& configMapperBi)
        : _configMapperBi(configMapperBi) {}

    void InstallBindings(Container& container);

private:
    ConfigMapperAnalyticEvent _configMapperBi;

    /// The state properties that every event carries.
    static void BindBiProperties(Container& container);
    /// The debug switch as the test flag, for `InitializableBiPropertyIsTest` only.
    static void BindBiIsTest(Container& container);
    /// The collector's remote configuration text, for its own step only.
    static void BindBiConfig(Container& container);
    /// The remote segment keywords for the two steps that read them, and the saved segment.
    static void BindAbSegment(Container& container);
};

}  // namespace jigsaw::inline features
