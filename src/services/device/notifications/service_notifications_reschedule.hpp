#pragma once

#include <vector>

#include "services/device/notifications/provider_notifications.hpp"

namespace jigsaw::inline services {

class IServiceNotificationsReschedule {
public:
    virtual ~IServiceNotificationsReschedule() = default;

    /// Tops the schedule up. What is scheduled already stays, with its texts, also when the configuration is
    /// switched off. A failure ends the pass and is logged, never thrown: the saving of progress follows it
    /// at every pause.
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
    void Schedule(const ConfigNotification& entry);

    IServiceNotifications& _notifications;
    std::vector<IProviderNotifications*> _providers;
    IProviderShared<ConfigNotificationsLocal>& _config;
};

}  // namespace jigsaw::inline services
