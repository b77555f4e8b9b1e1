/*
 * Turns two events of the application's bus into analytics events. Initialize subscribes a handler
 * to each; a handler packs what its event needs into a small struct and hands that to SendEvent,
 * and the struct's BuildEvent fills in the parameters. The level count and the launch dates are
 * taken in the handler, but the clock is read in BuildEvent.
 */
#include "services/device/notifications/controller_analytics_notifications.hpp"

#include "app/support/rounding.hpp"
#include "engine/core/culture.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services {
namespace {

/// Days are whole 24-hour periods, and the time of day is read as the event is built.
struct EventAnalyticNotification {
    static constexpr auto EventId = KeyAnalyticsNotifications::EventNotification;

    ModelNotificationIntentData _modelNotification;
    int _countLevelsCompletedOverall = 0;
    // A reference, while the other members are copies: the provider must still exist when the
    // event is built.
    const IProviderTime& _providerTime;
    DateTime _dateFirstLaunch;
    DateTime _datePreviousLaunch;

    void BuildEvent(IContainerEventParams& event) const {
        using Key = KeyAnalyticsNotifications;
        // Read once, so that the time of day and both day counts belong to the same moment.
        const DateTime now = _providerTime.GetTimeNow();
        // The time of day is cut to the half hour, so 14:47 is sent as 14:30. A first launch 47
        // hours ago gives 1 day from install. A previous launch equal to the default DateTime
        // means that there was none, and 0 is sent instead of the days since that default date.
        event.SetParam(Key::TypeID, ToJsonValue(_modelNotification.typeId))
            .SetParam(Key::LocalizationKeys, ToJsonValue(_modelNotification.keyLocalization))
            .SetParam(Key::LocalTime, ExtensionsDateTime::RoundDown(now, TimeSpan::FromMinutes(30))
                                          .ToString("HH:mm", Culture::Device()))
            .SetParam(Key::PuzzlesComplete, _countLevelsCompletedOverall)
            .SetParam(Key::DaysFromInstall, (now - _dateFirstLaunch).Days())
            .SetParam(Key::DaysMissed,
                      _datePreviousLaunch == DateTime() ? 0 : (now - _datePreviousLaunch).Days());
    }
};

struct EventAnalyticNotificationPermissionRequested {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticsNotifications::EventNotificationAllow;

    // The sub-event's name is itself the parameter's key, and its value is null, as there is
    // nothing more to tell.
    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, nullptr); }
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
        ._modelNotification = event.ModelNotification,
        ._countLevelsCompletedOverall = _levels.GetCountLevelsCompletedOverall(),
        ._providerTime = _providerTime,
        ._dateFirstLaunch = _appLaunch.GetDateFirstLaunch(),
        ._datePreviousLaunch = _appLaunch.GetDatePreviousLaunchLocal(),
    });
}

void ControllerAnalyticsNotifications::OnPermissionRequested(const EventNotificationPermissionRequested&) {
    _analytics.SendEvent(EventAnalyticNotificationPermissionRequested{});
}

}  // namespace jigsaw::inline services
