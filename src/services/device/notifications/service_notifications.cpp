#include "services/device/notifications/service_notifications.hpp"

#include "engine/core/log.hpp"

namespace jigsaw::inline services {

void StateNotification::Describe(Fields<StateNotification>& fields) {
    fields("id", &StateNotification::id);
    fields("i", &StateNotification::index);
    fields("t", &StateNotification::FireTime);
}

Task<> ServiceNotifications::Initialize() {
    co_await _backEnd.Initialize();
    _initialized = true;
}

void ServiceNotifications::ScheduleNotification(const ModelNotification& model) {
    if (const StateNotification earlier = GetState(model.id); !earlier.IsEmpty()) {
        _backEnd.ClearNotification(earlier.index);
        _storage.Remove(model.id);
    }
    _storage.Set(model.id, {model.id, _backEnd.ScheduleNotification(model), model.FireTime});
}

void ServiceNotifications::CleanExpiredStates() {
    const DateTime now = _providerTime.GetTimeNow();
    for (const std::string& key : _storage.Keys()) {
        if (now > GetState(key).FireTime) _storage.Remove(key);
    }
}

Task<> ServiceNotificationsInternalAndroid::Initialize() {
    _center.OnReceived += {this, &ServiceNotificationsInternalAndroid::TryRaiseEventNotificationAppOpen};
    _center.Initialize(/*presentationOptions=*/0, _channel);
    _center.RegisterChannel(_channel);

    if (_center.Permission() == NotificationPermission::NotRequested)
        _eventBus.Raise(EventNotificationPermissionRequested{});
    co_await _center.RequestPermission();

    if (const auto launchedBy = _center.GetLaunchNotification())
        TryRaiseEventNotificationAppOpen(*launchedBy);
}

int ServiceNotificationsInternalAndroid::ScheduleNotification(const ModelNotification& model) {
    const ModelNotificationIntentData intent{model.id, model.typeId, model.keyLocalization, model.FireTime,
                                             model.RepeatInterval};
    return _center.Send({.title = model.title,
                         .text = model.text,
                         .smallIcon = model.smallIcon,
                         .largeIcon = model.largeIcon,
                         .fireTime = model.FireTime,
                         .repeatInterval = model.RepeatInterval,
                         .shouldAutoCancel = model.shouldAutoCancel,
                         .sortKey = model.sortKey,
                         .showInForeground = model.showInForeground,
                         .intentData = _serializer.Serialize(intent)},
                        _channel.id);
}

void ServiceNotificationsInternalAndroid::TryRaiseEventNotificationAppOpen(
    const PlatformNotification& notification) {
    Guarded([&] {
        const auto intent = _serializer.Deserialize<ModelNotificationIntentData>(notification.intentData);
        if (!intent.IsEmpty()) _eventBus.Raise(EventNotificationAppOpen{intent});
    });
}

}  // namespace jigsaw::inline services
