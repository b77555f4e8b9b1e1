// Schedules notifications and remembers them. What to schedule is decided elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/time/provider_time.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/notification_center.hpp"
#include "services/device/notifications/model_notification.hpp"
#include "storage/records/serializer.hpp"
#include "storage/records/storage.hpp"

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

/// The saved states, each under its id.
class IStorageNotifications {
public:
    virtual ~IStorageNotifications() = default;

    virtual void SetState(const StateNotification& state) = 0;
    virtual void Remove(std::string_view id) = 0;
    virtual std::vector<std::string> GetKeysStates() const = 0;
    /// Empty when none is saved.
    virtual StateNotification GetState(std::string_view id) const = 0;
};

class StorageNotifications final : public IStorageNotifications {
public:
    explicit StorageNotifications(IStorage<StateNotification>& storage) : _storage(storage) {}

    void SetState(const StateNotification& state) override { _storage.Set(state.id, state); }
    void Remove(std::string_view id) override { _storage.Remove(id); }
    std::vector<std::string> GetKeysStates() const override { return _storage.Keys(); }
    StateNotification GetState(std::string_view id) const override { return _storage.Get(id); }

private:
    IStorage<StateNotification>& _storage;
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

    virtual NotificationScheduled ScheduleNotification(const ModelNotification& model) = 0;
    /// By the platform's identifier.
    virtual void ClearNotification(std::string_view notificationId, int notificationIndex) = 0;
};

class ServiceNotifications final : public IServiceNotifications, public Owner {
public:
    ServiceNotifications(IStorageNotifications& storage, IServiceNotificationsInternal& backEnd,
                         IProviderTime& providerTime)
        : _storage(storage), _backEnd(backEnd), _providerTime(providerTime) {}

    bool Initialized() const override { return _initialized; }
    Task<> Initialize() override;
    void ScheduleNotification(const ModelNotification& model) override;
    void CleanExpiredStates() override;
    StateNotification GetState(std::string_view id) const override { return _storage.GetState(id); }

private:
    IStorageNotifications& _storage;
    IServiceNotificationsInternal& _backEnd;
    IProviderTime& _providerTime;
    bool _initialized = false;
};

/// The channel on which the game posts.
struct ConfigNotificationAndroid {
    std::string channelId;
    std::string channelName;
    std::string channelDescription;
    NotificationImportance channelImportance = NotificationImportance::Default;
};

class ServiceNotificationsInternalAndroid final : public IServiceNotificationsInternal, public Owner {
public:
    ServiceNotificationsInternalAndroid(INotificationCenter& center, ISerializer& serializer,
                                        IEventBus& eventBus)
        : _center(center), _serializer(serializer), _eventBus(eventBus) {}

    Task<> Initialize() override;
    NotificationScheduled ScheduleNotification(const ModelNotification& model) override;
    void ClearNotification(std::string_view, int notificationIndex) override {
        _center.CancelScheduled(notificationIndex);
    }

private:
    /// One that comes while the game runs opens it as much as one that started it.
    void OnNotificationReceived(const PlatformNotification& notification);
    void TryRaiseEventNotificationAppOpen(const PlatformNotification& notification);
    NotificationChannel Channel() const;

    INotificationCenter& _center;
    ISerializer& _serializer;
    IEventBus& _eventBus;
    const ConfigNotificationAndroid _config{.channelId = "default",
                                            .channelName = "Default",
                                            .channelDescription = "Default",
                                            .channelImportance = NotificationImportance::High};
};

/// Posts nothing: it numbers what it is given. For a run without any notification centre; not bound.
class ServiceNotificationsInternalEditor final : public IServiceNotificationsInternal {
public:
    Task<> Initialize() override { return {}; }
    NotificationScheduled ScheduleNotification(const ModelNotification& model) override {
        return {.ID = model.id, .Index = _counter++};
    }
    void ClearNotification(std::string_view, int) override {}

private:
    int _counter = 0;
};

}  // namespace jigsaw::inline services
