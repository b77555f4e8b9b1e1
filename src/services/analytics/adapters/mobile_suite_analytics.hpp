// Events, user properties and the crash reporter's user id on their way to the mobile suite.
#pragma once

#include "app/startup/service_mobile_suite.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/core/provider_device_id.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"

namespace jigsaw::inline services {

// Lets the event handler below send with an id and a Json object, and leaves the conversion for
// the SDK to the implementation.
class IServiceMobileSuiteAnalytics {
public:
    virtual ~IServiceMobileSuiteAnalytics() = default;

    virtual bool IsInitialized() const = 0;

    /// The suite takes numbers and texts. Any other value is reported and left out.
    virtual void SendEvent(std::string_view eventId, const Json& eventParams) = 0;
};

// Keeps its parameter list as a member that SendEvent empties and refills, so two calls must not
// overlap.
class ServiceMobileSuiteAnalytics final : public IServiceMobileSuiteAnalytics {
public:
    ServiceMobileSuiteAnalytics(IServiceMobileSuite& serviceMobileSuite, IMobileSuiteSdk& sdk)
        : _serviceMobileSuite(serviceMobileSuite), _sdk(sdk) {}

    // Asks the start-up service each time; no flag is kept here that could go stale.
    bool IsInitialized() const override { return _serviceMobileSuite.IsInitialized(); }
    // Does not look at IsInitialized, so the caller decides when sending makes sense.
    void SendEvent(std::string_view eventId, const Json& eventParams) override;

private:
    IServiceMobileSuite& _serviceMobileSuite;
    IMobileSuiteSdk& _sdk;
    /// The parameters of the event being sent.
    std::vector<IMobileSuiteSdk::Parameter> _bufferEvents;
};

class HandlerAnalyticEventMobileSuite final : public HandlerAnalyticEventMapper {
public:
    HandlerAnalyticEventMobileSuite(IMapperAnalyticEvent& mapper, IServiceMobileSuiteAnalytics& service)
        : HandlerAnalyticEventMapper(mapper), _service(service) {}

    bool IsInitialized() const override { return _service.IsInitialized(); }

private:
    // Events without parameters take the same path; the service chooses the SDK's shorter call for
    // them.
    void ProcessSendEvent(const ContainerEventParams& mapped) override {
        _service.SendEvent(mapped.EventId(), mapped.Params());
    }

    IServiceMobileSuiteAnalytics& _service;
};

// Writes to the SDK directly, not through ServiceMobileSuiteAnalytics, but takes its readiness
// from the same start-up service.
class HandlerAnalyticPropertyMobileSuite final : public HandlerAnalyticProperty {
public:
    HandlerAnalyticPropertyMobileSuite(IServiceMobileSuite& serviceMobileSuite, IMobileSuiteSdk& sdk)
        : _serviceMobileSuite(serviceMobileSuite), _sdk(sdk) {}

private:
    bool IsInitialized() const override { return _serviceMobileSuite.IsInitialized(); }
    // Whatever type the value holds, it reaches the SDK as text.
    void ProcessSetProperty(std::string_view propertyKey, const UserPropertyValue& value) override;

    IServiceMobileSuite& _serviceMobileSuite;
    IMobileSuiteSdk& _sdk;
};

// Only sets the start going. Code that needs the suite running has to wait on the service itself,
// as InitializableCrashReports does.
class InitializableMobileSuite final : public IInitializableProject {
public:
    explicit InitializableMobileSuite(IServiceMobileSuite& serviceMobileSuite)
        : _serviceMobileSuite(serviceMobileSuite) {}

    Task<> InitializeProject() override;

private:
    IServiceMobileSuite& _serviceMobileSuite;
};

/// Gives the crash reporter the player's id, which is known only a stage later.
class InitializableCrashReports final : public IInitializableProject, public Owner {
public:
    // The references are kept and not owned, so what they refer to must outlive this object,
    // including the time SetUserId spends waiting.
    InitializableCrashReports(IProviderDeviceId& providerDeviceId, IServiceMobileSuite& serviceMobileSuite,
                              IMobileSuiteSdk& sdk)
        : _providerDeviceId(providerDeviceId), _serviceMobileSuite(serviceMobileSuite), _sdk(sdk) {}

    Task<> InitializeProject() override;

private:
    // Waits for the suite first and for the id second, and goes on after InitializeProject has
    // returned.
    Task<> SetUserId();

    IProviderDeviceId& _providerDeviceId;
    IServiceMobileSuite& _serviceMobileSuite;
    IMobileSuiteSdk& _sdk;
};

}  // namespace jigsaw::inline services
