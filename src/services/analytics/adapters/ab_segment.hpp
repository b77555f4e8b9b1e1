#pragma once

#include <optional>
#include <string>

#include "app/values/provider_value.hpp"
#include "engine/reflect/describe.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/core/service_analytic_user_property.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

struct StateAnalyticsAbSegment {
    /// The last one reported.
    std::optional<std::string> valueSegment;

    static void Describe(Fields<StateAnalyticsAbSegment>& fields);
};

/// Reports the player's remote A/B segment when it changes, and not again at every launch.
class InitializablePropertyAbSegment final : public IInitializableProject, public Owner {
public:
    InitializablePropertyAbSegment(IProviderValue<std::string>& providerSegment,
                                   IServiceAnalyticUserProperty& serviceUserProperty,
                                   IServiceAnalyticEvents& serviceAnalyticEvents,
                                   IStorage<StateAnalyticsAbSegment>& storage)
        : _providerSegment(providerSegment),
          _serviceUserProperty(serviceUserProperty),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _storage(storage) {
        // From its making on, so that a segment fetched before the step runs is reported as it comes.
        _providerSegment.OnChanged += {this, [this](const std::string&) { UpdateSegmentValue(); }};
    }

    Task<> InitializeProject() override;

private:
    void UpdateSegmentValue();

    IProviderValue<std::string>& _providerSegment;
    IServiceAnalyticUserProperty& _serviceUserProperty;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IStorage<StateAnalyticsAbSegment>& _storage;
};

}  // namespace jigsaw::inline services
