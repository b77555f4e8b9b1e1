// Schedules notifications and remembers them. What to schedule is decided elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "app/time/provider_time.hpp"
#include "collections/serializer.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/notification_center.hpp"
#include "services/device/notifications/model_notification.hpp"
#include "storage/states/storage.hpp"

namespace jigsaw::inline services {

struct KeyStorageNotifications {
    static constexpr auto FilenameNotifications = "storage/notifications/notifications";
    static constexpr auto KeyStateNotificationLocalization = "StateNotificationLocalization";
};

/// Saved under its id.
struct StateNotification {
    std::string id;
    /// The platform's identifier.
    int index = 0;
    DateTime FireTime;

    static void Describe(Fields<StateNotification>& fields);

    bool IsEmpty() const { return id.empty(); }
};

class IServiceNotifications {
public:
    virtual ~IServiceNotifications() = default;

    /// Ask this before scheduling. It stays false for the whole run when `Initialize` fails.
    virtual bool Initialized() const = 0;

    /// Waits for the player's answer when the system asks for the permission.
    virtual Task<> Initialize() = 0;

    virtual void ScheduleNotification(const ModelNotification& model) = 0;

    /// Forgets those whose time has passed.
    virtual void CleanExpiredStates() = 0;

    /// Empty when nothing is known of the id.
    virtual StateNotification GetState(std::string_view id) const = 0;
};

/// The side that talks to the platform.
class IServiceNotificationsInternal {
public:
    virtual ~IServiceNotificationsInternal() = default;

    virtual Task<> Initialize() = 0;

    /// Answers the platform's identifier.
    virtual int ScheduleNotification(const ModelNotification& model) = 0;
    virtual void ClearNotification(int notificationIndex) = 0;
};

class ServiceNotifications final : public IServiceNotifications, public Owner {
public:
    ServiceNotifications(IStorage<StateNotification>& storage, IServiceNotificationsInternal& backEnd,
                         IProviderTime& providerTime)
        : _storage(storage), _backEnd(backEnd), _providerTime(providerTime) {}

    bool Initialized() const override { return _initialized; }
    Task<> Initialize() override;
    void ScheduleNotification(const ModelNotification& model) override;
    void CleanExpiredStates() override;
    StateNotification GetState(std::string_view id) const override { return _storage.Get(id); }

private:
    IStorage<StateNotification>& _storage;
    IServiceNotificationsInternal& _backEnd;
    IProviderTime& _providerTime;
    bool _initialized = false;
};

class ServiceNotificationsInternalAndroid final : public IServiceNotificationsInternal, public Owner {
public:
    ServiceNotificationsInternalAndroid(INotificationCenter& center, ISerializer& serializer,
                                        IEventBus& eventBus)
        : _center(center), _serializer(serializer), _eventBus(eventBus) {}

    Task<> Initialize() override;
    int ScheduleNotification(const ModelNotification& model) override;
    void ClearNotification(int notificationIndex) override { _center.CancelScheduled(notificationIndex); }

private:
    void TryRaiseEventNotificationAppOpen(const PlatformNotification& notification);

    INotificationCenter& _center;
    ISerializer& _serializer;
    IEventBus& _eventBus;
    const NotificationChannel _channel{"default", "Default", "Default", NotificationImportance::High};
};

}  // namespace jigsaw::inline services
