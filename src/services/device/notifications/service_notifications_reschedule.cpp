/*
 * Walks the configured entries, asks every provider about each, and schedules what is not yet
 * scheduled for the same time.
 */
#include "services/device/notifications/service_notifications_reschedule.hpp"

#include "services/device/notifications/service_notifications.hpp"

namespace jigsaw::inline services {

void ServiceNotificationsReschedule::RescheduleNotifications() {
    // Checked before any provider runs, because asking one already uses up texts.
    if (!_notifications.Initialized()) return;
    const auto config = _config.Value();
    if (!config || !config->active) return;

    for (const auto& entry : config->configs) Schedule(*entry);
}

void ServiceNotificationsReschedule::Schedule(const IConfigNotification& entry) {
    for (IProviderNotifications* provider : _providers) {
        for (const ModelNotification& model : provider->GetNotifications(entry)) {
            const StateNotification state = _notifications.GetState(model.id);
            // A regular notification has its time in its id, so a match means that day is done. A
            // one-time id stays the same, so a new time replaces the earlier notification.
            const bool isScheduled = !state.IsEmpty() && state.FireTime == model.FireTime;
            if (!model.IsEmpty() && !isScheduled) _notifications.ScheduleNotification(model);
        }
    }
}

}  // namespace jigsaw::inline services
