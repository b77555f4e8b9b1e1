#pragma once

#include <vector>

#include "engine/core/log.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"
#include "remote_config/remote_value_json.hpp"
#include "services/device/notifications/provider_notifications.hpp"

namespace jigsaw::inline services {

class IServiceNotificationsReschedule {
public:
    virtual ~IServiceNotificationsReschedule() = default;

    /// Tops the schedule up. What is scheduled already stays, with its texts, also when the configuration is
    /// switched off. A failure ends the pass where it happens and is thrown; what was scheduled before it
    /// stays.
    virtual void RescheduleNotifications() = 0;
};

class ServiceNotificationsReschedule final : public IServiceNotificationsReschedule {
public:
    ServiceNotificationsReschedule(IServiceNotifications& notifications,
                                   std::vector<IProviderNotifications*> providers,
                                   IProviderShared<ConfigNotificationsLocal>& config)
        : _notifications(notifications), _providers(std::move(providers)), _config(config) {}

    void RescheduleNotifications() override;

private:
    void Schedule(const IConfigNotification& entry);

    IServiceNotifications& _notifications;
    std::vector<IProviderNotifications*> _providers;
    IProviderShared<ConfigNotificationsLocal>& _config;
};

/// The remote value of "vq_notification".
using RemoteConfigNotificationsLocal =
    RemoteConfigValueSerializableJson<std::shared_ptr<ConfigNotificationsLocal>>;

/// Tops the schedule up whenever the game goes to the background or quits. A failed pass is logged here, so
/// that the listeners after it, such as the saving of progress, still run.
class ControllerNotificationsRescheduleAppPause final : public IListenerAppPause, public IListenerAppQuit {
public:
    explicit ControllerNotificationsRescheduleAppPause(IServiceNotificationsReschedule& reschedule)
        : _reschedule(reschedule) {}

    void OnAppPause(bool) override { Reschedule(); }
    void OnAppQuit() override { Reschedule(); }

private:
    void Reschedule() {
        Guarded([this] { _reschedule.RescheduleNotifications(); });
    }

    IServiceNotificationsReschedule& _reschedule;
};

}  // namespace jigsaw::inline services
