/*
 * Keeps the platform's scheduled notifications and the saved states in step, with at most one
 * state per id. Scheduling goes through the back end, whose index is saved for a later cancel. On
 * Android, data packed into each notification comes back when it is received or launches the game,
 * and is raised as an event.
 */
#include "services/device/notifications/service_notifications.hpp"

#include <exception>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void StateNotification::Describe(Fields<StateNotification>& fields) {
    fields("id", &StateNotification::id);
    fields("i", &StateNotification::index);
    fields("t", &StateNotification::FireTime);
}

Task<> ServiceNotifications::Initialize() {
    co_await _backEnd.Initialize();
    // Reached only when the back end has finished without throwing, so a failed start leaves the
    // flag false.
    _initialized = true;
}

void ServiceNotifications::ScheduleNotification(const ModelNotification& model) {
    // The platform cancels by index, so the old state must be read before it is replaced. If the
    // new send throws, no state is left that points at the cancelled notification, and the id
    // counts as unscheduled.
    if (const StateNotification earlier = GetState(model.id); !earlier.IsEmpty()) {
        _backEnd.ClearNotification(earlier.id, earlier.index);
        _storage.Remove(model.id);
    }
    const NotificationScheduled scheduled = _backEnd.ScheduleNotification(model);
    _storage.SetState({model.id, scheduled.Index, model.FireTime});
}

void ServiceNotifications::CleanExpiredStates() {
    const DateTime now = _providerTime.GetTimeNow();
    // The keys come as a separate vector, so removing states does not disturb the loop. A state
    // due exactly now is kept.
    for (const std::string& key : _storage.GetKeysStates()) {
        const StateNotification state = _storage.GetState(key);
        if (now > state.FireTime) _storage.Remove(state.id);
    }
}

NotificationChannel ServiceNotificationsInternalAndroid::Channel() const {
    return {_config.channelId, _config.channelName, _config.channelDescription, _config.channelImportance};
}

Task<> ServiceNotificationsInternalAndroid::Initialize() {
    // Subscribed before the centre starts, so that nothing received from then on is missed.
    _center.OnReceived += {this, &ServiceNotificationsInternalAndroid::OnNotificationReceived};
    _center.Initialize(/*presentationOptions=*/0, Channel());
    _center.RegisterChannel(Channel());

    // Checked before the request, since the answer changes the permission. The event is thus
    // raised only when the player has not been asked yet.
    if (_center.Permission() == NotificationPermission::NotRequested)
        _eventBus.Raise(EventNotificationPermissionRequested{});
    co_await _center.RequestPermission();

    if (const auto launchedBy = _center.GetLaunchNotification())
        TryRaiseEventNotificationAppOpen(*launchedBy);
}

NotificationScheduled ServiceNotificationsInternalAndroid::ScheduleNotification(
    const ModelNotification& model) {
    // This is the same type that `TryRaiseEventNotificationAppOpen` reads back, so both sides must
    // change together.
    const ModelNotificationIntentData intent{model.id, model.typeId, model.keyLocalization, model.FireTime,
                                             model.RepeatInterval};
    const int index = _center.Send({.title = model.title,
                                    .text = model.text,
                                    .smallIcon = model.smallIcon,
                                    .largeIcon = model.largeIcon,
                                    .fireTime = model.FireTime,
                                    .repeatInterval = model.RepeatInterval,
                                    .shouldAutoCancel = model.shouldAutoCancel,
                                    .sortKey = model.sortKey,
                                    .showInForeground = model.showInForeground,
                                    .intentData = _serializer.Serialize(intent)},
                                   _config.channelId);
    return {.ID = model.id, .Index = index};
}

void ServiceNotificationsInternalAndroid::OnNotificationReceived(const PlatformNotification& notification) {
    TryRaiseEventNotificationAppOpen(notification);
}

void ServiceNotificationsInternalAndroid::TryRaiseEventNotificationAppOpen(
    const PlatformNotification& notification) {
    // Data that cannot be read is logged and dropped. Thrown on, it would make `Initialize` fail
    // for a launch from such a notification, and `Initialized` would stay false.
    try {
        const auto intent = _serializer.Deserialize<ModelNotificationIntentData>(notification.intentData);
        if (!intent.IsEmpty()) _eventBus.Raise(EventNotificationAppOpen{intent});
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
}

}  // namespace jigsaw::inline services
