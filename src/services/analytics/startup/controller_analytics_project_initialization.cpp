#include "services/analytics/startup/controller_analytics_project_initialization.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline services {
namespace {

/// Just above the longest wait that a step allows itself.
constexpr double DelayedAfterSeconds = 11;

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

bool SendsBeginAndEnd(std::string_view step) {
    return std::ranges::count(StepsReported, step) > 0;
}

int WholeSeconds(double seconds) {
    return RoundToInt(static_cast<float>(seconds));
}

struct EventAnalyticInitializableBegin {
    static constexpr auto EventId = "initializable";
    std::string_view name;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(name, "begin"); }
};

struct EventAnalyticInitializableEnd {
    static constexpr auto EventId = EventAnalyticInitializableBegin::EventId;
    std::string_view name;
    double seconds = 0;

    void BuildEvent(ContainerEventParams& event) const {
        event.SetParam(name, ParamMap({{"end", WholeSeconds(seconds)}}));
    }
};

struct EventAnalyticInitializableDelayed {
    static constexpr auto EventId = "initializable_delayed";
    std::string_view name;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(name, ""); }
};

struct EventAnalyticProjectInitialized {
    static constexpr auto EventId = "project_initialized";
    double seconds = 0;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam("time", WholeSeconds(seconds)); }
};

}  // namespace

Task<> ControllerAnalyticsProjectInitialization::InitializeProject() {
    using Self = ControllerAnalyticsProjectInitialization;
    _eventBus.Register<EventInitializableBegin>({this, &Self::OnEventInitializableBegin}).Detach();
    _eventBus.Register<EventInitializableEnd>({this, &Self::OnEventInitializableEnd}).Detach();
    _eventBus.Register<EventProjectInitialized>({this, &Self::OnEventProjectInitialized}).Detach();
    _eventBus.Register<EventContextInitialized>({this, &Self::OnEventContextInitialized}).Detach();
    Run().Forget();
    return {};
}

Task<> ControllerAnalyticsProjectInitialization::Run() {
    while (_shouldTrack) {
        Guarded([this] { Track(); });
        co_await Delay(1);
    }
}

void ControllerAnalyticsProjectInitialization::Track() {
    for (const auto& [name, stopwatch] : _runningSteps) {
        if (stopwatch.ElapsedSeconds() >= DelayedAfterSeconds)
            _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableDelayed{name});
    }
}

void ControllerAnalyticsProjectInitialization::OnEventInitializableBegin(
    const EventInitializableBegin& event) {
    _runningSteps[event.Name].Restart();
    if (SendsBeginAndEnd(event.Name))
        _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableBegin{event.Name});
}

void ControllerAnalyticsProjectInitialization::OnEventInitializableEnd(const EventInitializableEnd& event) {
    const Stopwatch* stopwatch = _runningSteps.TryGet(event.Name);
    const double seconds = stopwatch ? stopwatch->ElapsedSeconds() : 0;
    _runningSteps.erase(event.Name);
    if (SendsBeginAndEnd(event.Name))
        _serviceAnalyticEvents.SendEvent(EventAnalyticInitializableEnd{event.Name, seconds});
}

void ControllerAnalyticsProjectInitialization::OnEventProjectInitialized(
    const EventProjectInitialized& event) {
    _serviceAnalyticEvents.SendEvent(EventAnalyticProjectInitialized{event.TimeSpan.TotalSeconds()});
}

std::span<const char* const> ControllerAnalyticsProjectInitialization::StepsSendingBeginAndEnd() {
    return StepsReported;
}

}  // namespace jigsaw::inline services
