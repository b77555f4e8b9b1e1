/*
 * Declares the names under which notification events are reported and the controller that reports
 * them. The controller does nothing until Initialize subscribes it to the bus, and from then on it
 * acts only on bus events until Dispose.
 */
#pragma once

#include "app/time/provider_time.hpp"
#include "collections/disposable_bag.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/device/notifications/model_notification.hpp"
#include "services/device/provider_count_levels_completed.hpp"
#include "services/device/service_app_launch.hpp"

namespace jigsaw::inline services {

// These texts are sent as they stand: a changed one would arrive as a different event or
// parameter.
struct KeyAnalyticsNotifications {
    static constexpr auto EventNotification = "notif";
    // Serves both as the sub-event's identifier and as the key of its single parameter.
    static constexpr auto EventNotificationAllow = "dialog_native_notifications";
    static constexpr auto TypeID = "type_id";
    static constexpr auto LocalizationKeys = "localization_keys";
    static constexpr auto LocalTime = "local_time";
    static constexpr auto PuzzlesComplete = "puzzles_complete";
    static constexpr auto DaysFromInstall = "days_from_install";
    static constexpr auto DaysMissed = "days_missed";
};

/// Reports the request for the permission, and each notification that reaches the game.
class ControllerAnalyticsNotifications final : public IInitializable, public IDisposable, public Owner {
public:
    ControllerAnalyticsNotifications(IEventBus& eventBus, IServiceAnalyticEvents& analytics,
                                     IProviderCountLevelsCompleted& levels, IServiceAppLaunch& appLaunch,
                                     IProviderTime& providerTime)
        : _eventBus(eventBus),
          _analytics(analytics),
          _levels(levels),
          _appLaunch(appLaunch),
          _providerTime(providerTime) {}

    void Initialize() override;
    // Ends both subscriptions together, so that later events reach neither handler.
    void Dispose() override { _subscriptions.Dispose(); }

private:
    void OnAppOpen(const EventNotificationAppOpen& event);
    void OnPermissionRequested(const EventNotificationPermissionRequested& event);

    DisposableBag _subscriptions;
    // This and the references below are not owned, and what they refer to must outlive the
    // controller.
    IEventBus& _eventBus;
    IServiceAnalyticEvents& _analytics;
    IProviderCountLevelsCompleted& _levels;
    IServiceAppLaunch& _appLaunch;
    IProviderTime& _providerTime;
};

}  // namespace jigsaw::inline services
