#pragma once

#include "services/device/notifications/provider_notifications.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline features {

/// For trying the texts out: schedules one notification of every entry ten seconds from now, even while the
/// configuration is switched off.
class CommandActionSendNotification final : public ICommandActionWidget {
public:
    CommandActionSendNotification(IServiceNotifications& notifications,
                                  IProviderShared<ConfigNotificationsLocal>& config,
                                  IProviderNotificationLocalization& texts, IProviderTime& providerTime)
        : _notifications(notifications), _config(config), _texts(texts), _providerTime(providerTime) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override;

private:
    IServiceNotifications& _notifications;
    IProviderShared<ConfigNotificationsLocal>& _config;
    IProviderNotificationLocalization& _texts;
    IProviderTime& _providerTime;
};

}  // namespace jigsaw::inline features
