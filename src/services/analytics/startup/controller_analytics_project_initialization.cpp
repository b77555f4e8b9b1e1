/*
 * Turns the start-up's bus events into analytics events and looks for steps that hang. A begin
 * puts a running stopwatch into _mapTrack under the step's name, and the end reads it and removes
 * the entry, so the map holds just the steps that are still open. Run goes over that map once a
 * second and reports those open for _delayTrack or longer, until EventContextInitialized clears
 * _shouldTrack. The handlers and the loop share the map and the flag, and both depend on
 * InitializeProject having run.
 */
#include "services/analytics/startup/controller_analytics_project_initialization.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services {
namespace {

// Compared as exact text with the name in the bus events, so a step class that is renamed needs
// its entry here renamed too, or its begin and end are no longer reported. Steps not listed are
// still timed, and reported if they hang.
constexpr std::array StepsReported{
    "InitializableStartupConsentFlow",
    "ControllerCleanTexturesFile",
    "InitializableEngineServices",
    "InitializableRemoteConfigSynchronize",
    "InitializableAppLaunch",
    "InitializableStorage",
    "InitializableAds",
    "InitializableBi",
    "InitializableCrashReports",
    "InitializableMobileSuite",
    "InitializableAnalytics",
    "InitializableAttribution",
    "InitializableUpdateConfigLevelsLocal",
    "InitializableUpdateConfigLevelsRemote",
    "InitializableOptionsSetupPuzzle",
    "InitializableStorageMigration",
    "InitializableMetrics",
    "InitializableNotificationsCore",
    "InitializableAdAvailable",
    "InitializableAdsFullscreen",
    "InitializableShowScreenMain",
    "InitializableContextSetObjectEnabled",
    "InitializableHideLoader",
    "InitializableShowDialogsFlow",
};

// Rounded, not cut off: 2.6 seconds gives 3, and 0.4 gives 0.
int WholeSeconds(TimeSpan timeSpan) {
    return RoundToInt(static_cast<float>(timeSpan.TotalSeconds()));
}

struct EventAnalyticInitializableBegin {
    static constexpr auto EventId = KeyEventAnalyticInitializable::EventAnalyticInitializable;
    std::string_view _name;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(_name, "begin"); }
};

// Shares its event id with the begin. The step's name is the parameter key, and the value tells
// the two apart: the text "begin", or a map such as end = 3 for a step of 2.6 seconds.
struct EventAnalyticInitializableEnd {
    static constexpr auto EventId = KeyEventAnalyticInitializable::EventAnalyticInitializable;
    std::string_view _name;
    TimeSpan _timeSpanElapsed;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(_name, ParamMap({{"end", WholeSeconds(_timeSpanElapsed)}}));
    }
};

struct EventAnalyticInitializableDelayed {
    static constexpr auto EventId = KeyEventAnalyticInitializable::EventAnalyticInitializableDelayed;
    std::string_view _name;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(_name, ""); }
};

struct EventAnalyticProjectInitialized {
    static constexpr auto EventId = KeyEventAnalyticInitializable::EventAnalyticProjectInitialized;
    TimeSpan _timeSpanElapsed;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam("time", WholeSeconds(_timeSpanElapsed));
    }
};

}  // namespace

ControllerAnalyticsProjectInitialization::ControllerAnalyticsProjectInitialization(
    IEventBus& eventBus, IServiceAnalyticEvents& serviceAnalyticEvents)
    : _eventBus(eventBus),
      _serviceAnalyticEvents(serviceAnalyticEvents),
      _setKeysSendBeginEnd(StepsReported.begin(), StepsReported.end()) {}

Task<> ControllerAnalyticsProjectInitialization::InitializeProject() {
    using Self = ControllerAnalyticsProjectInitialization;
    _eventBus.Register<EventInitializableBegin>({this, &Self::OnEventInitializableBegin});
    _eventBus.Register<EventInitializableEnd>({this, &Self::OnEventInitializableEnd});
    _eventBus.Register<EventProjectInitialized>({this, &Self::OnEventProjectInitialized});
    _eventBus.Register<EventContextInitialized>({this, &Self::OnEventContextInitialized});
    // Set before Run, whose loop checks it first and would otherwise end at once.
    _shouldTrack = true;
    Run().Forget();
    return {};
}

Task<> ControllerAnalyticsProjectInitialization::Run() {
    while (_shouldTrack) {
        // Guarded, so that one failing pass does not end the watch. The flag is looked at again
        // only after the delay, so the loop outlives the first scene's start by up to about a
        // second.
        Guarded([this] { Track(); });
        co_await Delay(1);
    }
}

void ControllerAnalyticsProjectInitialization::Track() {
    for (const auto& [name, track] : _mapTrack) {
        // Nothing marks a step as reported, so it is sent again on each pass: one that takes 13.5
        // seconds is reported two or three times with the limit at 11.
        if (track.Elapsed() >= _delayTrack)
            _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableDelayed{name});
    }
}

void ControllerAnalyticsProjectInitialization::OnEventInitializableBegin(
    const EventInitializableBegin& event) {
    // Every step is timed, listed or not. One that begins again under the same name starts again
    // from zero.
    _mapTrack.insert_or_assign(event.Name, ContainerInitializableTrack());
    if (_setKeysSendBeginEnd.contains(event.Name))
        _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableBegin{event.Name});
}

void ControllerAnalyticsProjectInitialization::OnEventInitializableEnd(const EventInitializableEnd& event) {
    ContainerInitializableTrack* track = _mapTrack.TryGet(event.Name);
    // A step whose begin was not seen has no entry. Its end is still reported if it is listed,
    // with 0 seconds.
    const TimeSpan elapsed = track ? track->Elapsed() : TimeSpan();
    if (_setKeysSendBeginEnd.contains(event.Name))
        _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableEnd{event.Name, elapsed});
    // Removing the entry is what stops Track from reporting the step, so it is done for unlisted
    // steps as well.
    if (track) {
        track->Dispose();
        _mapTrack.erase(event.Name);
    }
}

void ControllerAnalyticsProjectInitialization::OnEventProjectInitialized(
    const EventProjectInitialized& event) {
    _serviceAnalyticEvents.SendEvent(EventAnalyticProjectInitialized{event.TimeSpan});
}

std::span<const char* const> ControllerAnalyticsProjectInitialization::StepsSendingBeginAndEnd() {
    return StepsReported;
}

}  // namespace jigsaw::inline services
