#pragma once

#include "events/startup/service_initialize_project.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"

namespace jigsaw::inline features {

/// Reports what is earned and spent, and the balance after it. Changes with empty options go unreported.
class ControllerAnalyticsWallet final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsWallet(IEventBus& eventBus, IServiceAnalyticEvents& serviceAnalyticEvents,
                              IServiceAnalyticUserProperty& serviceAnalyticUserProperty)
        : _eventBus(eventBus),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _serviceAnalyticUserProperty(serviceAnalyticUserProperty) {}

    Task<> InitializeProject() override;

private:
    void OnCurrencyChanged(const EventCurrencyChanged& change);

    IEventBus& _eventBus;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceAnalyticUserProperty& _serviceAnalyticUserProperty;
};

}  // namespace jigsaw::inline features
