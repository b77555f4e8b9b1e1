// The app-metrics service: its start, its adapters and its own device id, which is not the player's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/analytics/metrics_sdk.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/core/provider_device_id.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"

namespace jigsaw::inline services {

class IProviderMetrics {
public:
    virtual ~IProviderMetrics() = default;

    virtual bool Initialized() const = 0;

    /// Throws when the activation fails, or the configuration cannot be loaded; nothing is then sent to this
    /// service in this run.
    virtual void Initialize() = 0;
};

class ProviderMetrics final : public IProviderMetrics {
public:
    ProviderMetrics(IProviderShared<ConfigMetrics>& configValue, IMetricsSdk& sdk)
        : _configValue(configValue), _sdk(sdk) {}

    bool Initialized() const override { return _initialized; }
    void Initialize() override;

private:
    IProviderShared<ConfigMetrics>& _configValue;
    IMetricsSdk& _sdk;
    bool _initialized = false;
};

class IServiceMetrics {
public:
    virtual ~IServiceMetrics() = default;

    virtual bool Initialized() const = 0;
    virtual void ReportEvent(std::string_view eventId) = 0;
    virtual void ReportEvent(std::string_view eventId, const Json& eventParams) = 0;
};

class ServiceMetrics final : public IServiceMetrics {
public:
    ServiceMetrics(IProviderMetrics& providerMetrics, IMetricsSdk& sdk)
        : _providerMetrics(providerMetrics), _sdk(sdk) {}

    bool Initialized() const override { return _providerMetrics.Initialized(); }
    void ReportEvent(std::string_view eventId) override { _sdk.ReportEvent(eventId); }
    void ReportEvent(std::string_view eventId, const Json& eventParams) override {
        _sdk.ReportEvent(eventId, eventParams.Dump());
    }

private:
    IProviderMetrics& _providerMetrics;
    IMetricsSdk& _sdk;
};

class HandlerAnalyticEventMetrics final : public HandlerAnalyticEventMapper {
public:
    HandlerAnalyticEventMetrics(IMapperAnalyticEvent& mapper, IServiceMetrics& serviceMetrics)
        : HandlerAnalyticEventMapper(mapper), _serviceMetrics(serviceMetrics) {}

    bool IsInitialized() const override { return _serviceMetrics.Initialized(); }

private:
    void ProcessSendEvent(const ContainerEventParams& mapped) override;

    IServiceMetrics& _serviceMetrics;
};

class HandlerAnalyticPropertyMetrics final : public HandlerAnalyticProperty {
public:
    HandlerAnalyticPropertyMetrics(IProviderMetrics& providerMetrics, IMetricsSdk& sdk)
        : _providerMetrics(providerMetrics), _sdk(sdk) {}

private:
    bool IsInitialized() const override { return _providerMetrics.Initialized(); }
    void ProcessSetProperty(std::string_view propertyKey, const UserPropertyValue& value) override {
        _sdk.ReportUserProfile(propertyKey, value);
    }

    IProviderMetrics& _providerMetrics;
    IMetricsSdk& _sdk;
};

/// Asks the service once at a time, for all who want to know, and keeps the id once it has come. An answer
/// without an id leaves them waiting.
class ProviderDeviceIdMetrics final : public IProviderDeviceId, public Owner {
public:
    ProviderDeviceIdMetrics(IProviderMetrics& providerMetrics, IMetricsSdk& sdk)
        : _providerMetrics(providerMetrics), _sdk(sdk) {}

    Task<std::optional<std::string>> RequestDeviceId() override;

private:
    void OnStartupParams(const IMetricsSdk::StartupParams& params);

    IProviderMetrics& _providerMetrics;
    IMetricsSdk& _sdk;
    /// Asked for at start-up; only the hash is read.
    const std::vector<std::string> _identifiers{"metrics_device_id_hash", "metrics_device_id",
                                                "metrics_uuid"};
    std::optional<std::string> _deviceId;
    /// The request that waits for the service's answer, if one does.
    std::optional<TaskSource<std::optional<std::string>>> _requestDeviceId;
};

class InitializableMetrics final : public IInitializableProject {
public:
    explicit InitializableMetrics(IProviderMetrics& providerMetrics) : _providerMetrics(providerMetrics) {}

    Task<> InitializeProject() override;

private:
    IProviderMetrics& _providerMetrics;
};

class InitializableMetricsDeviceId final : public IInitializableProject, public Owner {
public:
    InitializableMetricsDeviceId(IProviderDeviceId& providerDeviceId,
                                 IServiceAnalyticUserProperty& serviceUserProperty)
        : _providerDeviceId(providerDeviceId), _serviceUserProperty(serviceUserProperty) {}

    Task<> InitializeProject() override;

private:
    Task<> SetProperty();

    IProviderDeviceId& _providerDeviceId;
    IServiceAnalyticUserProperty& _serviceUserProperty;
};

}  // namespace jigsaw::inline services
