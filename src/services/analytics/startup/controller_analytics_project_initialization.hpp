#pragma once

#include <span>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/ordered_map.hpp"
#include "events/bus/events_app.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_events.hpp"

namespace jigsaw::inline services {

/// Reports how the start-up goes: the begin and end of the steps that matter, the time of the whole, and,
/// every second until the first scene has started, each step that hangs. It must be the very first step.
class ControllerAnalyticsProjectInitialization final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsProjectInitialization(IEventBus& eventBus,
                                             IServiceAnalyticEvents& serviceAnalyticEvents)
        : _eventBus(eventBus), _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<> InitializeProject() override;

    /// The steps, by class name, whose begin and end are reported.
    static std::span<const char* const> StepsSendingBeginAndEnd();

private:
    Task<> Run();
    void Track();
    void OnEventInitializableBegin(const EventInitializableBegin& event);
    void OnEventInitializableEnd(const EventInitializableEnd& event);
    void OnEventProjectInitialized(const EventProjectInitialized& event);
    void OnEventContextInitialized(const EventContextInitialized&) { _shouldTrack = false; }

    IEventBus& _eventBus;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    OrderedMap<std::string, Stopwatch> _runningSteps;
    bool _shouldTrack = true;
};

}  // namespace jigsaw::inline services
