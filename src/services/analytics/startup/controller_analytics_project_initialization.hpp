#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/clock.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/time_span.hpp"
#include "events/bus/events_app.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/analytics/core/service_analytic_events.hpp"

namespace jigsaw::inline services {

struct KeyEventAnalyticInitializable {
    static constexpr auto EventAnalyticInitializable = "initializable";
    static constexpr auto EventAnalyticInitializableDelayed = "initializable_delayed";
    static constexpr auto EventAnalyticProjectInitialized = "project_initialized";
};

/// The time of one step that has begun and not yet ended.
class ContainerInitializableTrack {
public:
    TimeSpan Elapsed() const { return _stopwatch ? TimeSpan(_stopwatch->ElapsedTicks()) : TimeSpan(); }
    void Dispose() { _stopwatch.reset(); }

private:
    std::optional<Stopwatch> _stopwatch{std::in_place};
};

/// Reports how the start-up goes: the begin and end of the steps that matter, the time of the whole, and,
/// every second until the first scene has started, each step that hangs. It must be the very first step.
class ControllerAnalyticsProjectInitialization final : public IInitializableProject, public Owner {
public:
    ControllerAnalyticsProjectInitialization(IEventBus& eventBus,
                                             IServiceAnalyticEvents& serviceAnalyticEvents);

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

    /// Just above the longest wait that a step allows itself.
    const TimeSpan _delayTrack = TimeSpan::FromSeconds(11);
    IEventBus& _eventBus;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    OrderedMap<std::string, ContainerInitializableTrack> _mapTrack;
    const std::unordered_set<std::string_view> _setKeysSendBeginEnd;
    bool _shouldTrack = false;
};

}  // namespace jigsaw::inline services
