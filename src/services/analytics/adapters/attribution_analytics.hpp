// Events on their way to the attribution service, and its facts on their way into the user properties.
#pragma once

#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/mapper_analytic_event.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"

namespace jigsaw::inline services {

/// The service takes only texts. An event with a null parameter is reported and not sent.
class HandlerAnalyticEventAttribution final : public HandlerAnalyticEventMapper {
public:
    HandlerAnalyticEventAttribution(IMapperAnalyticEvent& mapper, IServiceAttribution& serviceAttribution)
        : HandlerAnalyticEventMapper(mapper), _serviceAttribution(serviceAttribution) {}

    bool IsInitialized() const override { return _serviceAttribution.IsInitialized(); }

private:
    void ProcessSendEvent(const ContainerEventParams& mapped) override;

    IServiceAttribution& _serviceAttribution;
    /// The texts of the event being sent.
    IAttributionSdk::Params _bufferEvent;
};

class InitializableAttribution final : public IInitializableProject {
public:
    explicit InitializableAttribution(IServiceAttribution& serviceAttribution)
        : _serviceAttribution(serviceAttribution) {}

    Task<> InitializeProject() override;

private:
    IServiceAttribution& _serviceAttribution;
};

/// Keeps the user properties in step with the player's id and the conversion data.
class InitializablePropertyConversion final : public IInitializableProject, public Owner {
public:
    InitializablePropertyConversion(IServiceAttribution& serviceAttribution,
                                    IServiceAnalyticUserProperty& serviceUserProperty)
        : _serviceAttribution(serviceAttribution), _serviceUserProperty(serviceUserProperty) {}

    Task<> InitializeProject() override;

private:
    Task<> SetUpConversion();
    Task<> SetUpId();
    void Apply(const ConversionData& data);

    IServiceAttribution& _serviceAttribution;
    IServiceAnalyticUserProperty& _serviceUserProperty;
};

}  // namespace jigsaw::inline services
