#include "services/device/notifications/controller_analytics_notifications.hpp"

#include "engine/core/culture.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services {
namespace {

struct EventAnalyticNotification {
    static constexpr auto EventId = "notif";

    ModelNotificationIntentData modelNotification;
    int countLevelsCompletedOverall = 0;
    DateTime now;
    DateTime dateFirstLaunch;
    DateTime datePreviousLaunch;

    void BuildEvent(ContainerEventParams& event) const {
        const DateTime halfHour = now.RoundDown(TimeSpan::FromMinutes(30));
        event.SetParam("type_id", ToJsonValue(modelNotification.typeId))
            .SetParam("localization_keys", ToJsonValue(modelNotification.keyLocalization))
            .SetParam("local_time", halfHour.ToString("HH:mm", Culture::Device()))
            .SetParam("puzzles_complete", countLevelsCompletedOverall)
            .SetParam("days_from_install", (now - dateFirstLaunch).Days())
            .SetParam("days_missed",
                      datePreviousLaunch == DateTime() ? 0 : (now - datePreviousLaunch).Days());
    }
};

struct EventAnalyticNotificationPermissionRequested {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(ContainerEventParams& event) const {
        event.SetParam("dialog_native_notifications", nullptr);
    }
};

}  // namespace

void ControllerAnalyticsNotifications::Initialize() {
    using Self = ControllerAnalyticsNotifications;
    _subscriptions.Add(_eventBus.Register<EventNotificationAppOpen>({this, &Self::OnAppOpen}));
    _subscriptions.Add(
        _eventBus.Register<EventNotificationPermissionRequested>({this, &Self::OnPermissionRequested}));
}

void ControllerAnalyticsNotifications::OnAppOpen(const EventNotificationAppOpen& event) {
    _analytics.SendEvent(EventAnalyticNotification{
        .modelNotification = event.ModelNotification,
        .countLevelsCompletedOverall = _levels.GetCountLevelsCompletedOverall(),
        .now = _providerTime.GetTimeNow(),
        .dateFirstLaunch = _appLaunch.GetDateFirstLaunch(),
        .datePreviousLaunch = _appLaunch.GetDatePreviousLaunchLocal(),
    });
}

void ControllerAnalyticsNotifications::OnPermissionRequested(const EventNotificationPermissionRequested&) {
    _analytics.SendEvent(EventAnalyticNotificationPermissionRequested{});
}

}  // namespace jigsaw::inline services
