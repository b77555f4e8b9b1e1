// The game's side of its own event collector: the service that starts the collector's client and passes it
// the settings that come from elsewhere in the game, the handler that hands it the events of its mapping
// table, and the start-up steps that keep those settings current.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/core/provider_device_id.hpp"
#include "services/collector/bi_analytics.hpp"
#include "services/collector/properties.hpp"

namespace jigsaw::inline services {

class IServiceBiAnalytics {
public:
    virtual ~IServiceBiAnalytics() = default;

    /// False until the client has been started; events wait in their queue until then.
    virtual bool IsInitialized() const = 0;
    /// Starts the client once the attribution service has given the player's id.
    virtual Task<> Initialize() = 0;
};

class IBiPropertyIsTest {
public:
    virtual ~IBiPropertyIsTest() = default;
    virtual void SetIsTest(bool isTest) = 0;
};

class IBiPropertyConfig {
public:
    virtual ~IBiPropertyConfig() = default;
    virtual void SetConfig(const std::string& config) = 0;
};

class IBiPropertyMetricsId {
public:
    virtual ~IBiPropertyMetricsId() = default;
    virtual void SetMetricsId(const std::string& id) = 0;
};

class IBiPropertyAbTestGroup {
public:
    virtual ~IBiPropertyAbTestGroup() = default;
    virtual void SetAbTestGroup(const std::string& abTestGroup) = 0;
};

/// The settings may come before the start: the client keeps them in its own saved data.
class ServiceBiAnalytics final : public IServiceBiAnalytics,
                                 public IBiPropertyAbTestGroup,
                                 public IBiPropertyMetricsId,
                                 public IBiPropertyConfig,
                                 public IBiPropertyIsTest,
                                 public Owner {
public:
    /// `properties`: the client's "state", in binding order.
    ServiceBiAnalytics(collector::IBiAnalytics& biAnalytics, std::vector<collector::IProperty*> properties,
                       IServiceAttribution& serviceAttribution)
        : _biAnalytics(biAnalytics),
          _properties(std::move(properties)),
          _serviceAttribution(serviceAttribution) {}

    bool IsInitialized() const override { return _isInitialized; }
    Task<> Initialize() override;

    void SetAbTestGroup(const std::string& abTestGroup) override;
    void SetMetricsId(const std::string& id) override { _biAnalytics.SetAppMetricsId(id); }
    /// An empty text, or the one passed last, is not passed again.
    void SetConfig(const std::string& config) override;
    void SetIsTest(bool isTest) override { _biAnalytics.SetIsTest(isTest); }

private:
    collector::IBiAnalytics& _biAnalytics;
    std::vector<collector::IProperty*> _properties;
    IServiceAttribution& _serviceAttribution;
    std::optional<std::string> _cachedConfig;
    std::optional<std::string> _cachedAbTestGroup;
    bool _isInitialized = false;
};

class HandlerAnalyticEventBiAnalytics final : public HandlerAnalyticEventMapper {
public:
    HandlerAnalyticEventBiAnalytics(IMapperAnalyticEvent& mapper, IServiceBiAnalytics& serviceBiAnalytics,
                                    collector::IBiAnalytics& biAnalytics)
        : HandlerAnalyticEventMapper(mapper),
          _serviceBiAnalytics(serviceBiAnalytics),
          _biAnalytics(biAnalytics) {}

    bool IsInitialized() const override { return _serviceBiAnalytics.IsInitialized(); }

private:
    void ProcessSendEvent(const ContainerEventParams& mapped) override {
        _biAnalytics.SendEvent(mapped.EventId(), mapped.Params());
    }

    IServiceBiAnalytics& _serviceBiAnalytics;
    collector::IBiAnalytics& _biAnalytics;
};

class InitializableBi final : public IInitializableProject {
public:
    explicit InitializableBi(IServiceBiAnalytics& serviceBiAnalytics)
        : _serviceBiAnalytics(serviceBiAnalytics) {}

    Task<> InitializeProject() override;

private:
    IServiceBiAnalytics& _serviceBiAnalytics;
};

/// The app-metrics device id, once that service has one.
class InitializableBiPropertyMetricsId final : public IInitializableProject, public Owner {
public:
    InitializableBiPropertyMetricsId(IProviderDeviceId& providerDeviceId, IBiPropertyMetricsId& property)
        : _providerDeviceId(providerDeviceId), _property(property) {}

    Task<> InitializeProject() override;

private:
    Task<> PassDeviceId();

    IProviderDeviceId& _providerDeviceId;
    IBiPropertyMetricsId& _property;
};

/// Whether the debug panel is on, now and at every change.
class InitializableBiPropertyIsTest final : public IInitializableProject, public Owner {
public:
    InitializableBiPropertyIsTest(IProviderValue<bool>& source, IBiPropertyIsTest& property);

    Task<> InitializeProject() override;

private:
    void Update(const bool&) { _property.SetIsTest(_source.Value()); }

    IProviderValue<bool>& _source;
    IBiPropertyIsTest& _property;
};

/// The remote "vq_bi_config", now and at every change, unless it is empty.
class InitializableBiPropertyConfig final : public IInitializableProject, public Owner {
public:
    InitializableBiPropertyConfig(IProviderValue<std::string>& source, IBiPropertyConfig& property);

    Task<> InitializeProject() override;

private:
    void Update(const std::string&);

    IProviderValue<std::string>& _source;
    IBiPropertyConfig& _property;
};

/// The remote A/B group, now and at every change, unless it is empty.
class InitializableBiPropertyAbTestGroup final : public IInitializableProject, public Owner {
public:
    InitializableBiPropertyAbTestGroup(IProviderValue<std::string>& source, IBiPropertyAbTestGroup& property);

    Task<> InitializeProject() override;

private:
    void Update(const std::string&);

    IProviderValue<std::string>& _source;
    IBiPropertyAbTestGroup& _property;
};

/// The collector's client, its service and its handler, with the table "config/analytics/bi". The state
/// properties (`IProperty`) and the test switch (`IProviderValue<bool>` for `InitializableBiPropertyIsTest`)
/// are bound by the features that know them.
struct InstallerBi : FeatureInstaller<InstallerBi> {
    void InstallBindings(Container& container);
};

/// The collector's start, in the fourth stage.
struct InstallerInitializableBi : FeatureInstaller<InstallerInitializableBi> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline services
