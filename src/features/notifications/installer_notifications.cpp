/*
 * Registers the notification feature with the container: the outer installer runs the three part
 * installers, and the rescheduling part binds the localization state, the schedule sources, the
 * remote configuration, the rescheduling service and a controller that listens for the app pausing
 * or quitting.
 */
#include "features/notifications/installer_notifications.hpp"

#include "features/notifications/command_action_send_notification.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/device/notifications/installer_notifications.hpp"
#include "services/device/notifications/provider_notification_localization.hpp"
#include "services/device/notifications/service_notifications.hpp"
#include "services/device/notifications/service_notifications_reschedule.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void InstallerNotifications::InstallBindings(Container& container) {
    InstallerNotificationsCore::Install(container);
    InstallerNotificationsReschedule::Install(container);
    InstallerAnalyticsNotifications::Install(container);
}

void InstallerNotificationsReschedule::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateNotificationLocalization>(
        container, KeyStorageNotifications::KeyStateNotificationLocalization);
    container.Bind<ProviderTimeCorrection>().As<IProviderTimeCorrection>();
    container.Bind<ProviderNotificationLocalization>().As<IProviderNotificationLocalization>();
    // The regular and the one-time provider are bound to the same interface, so
    // IProviderNotifications stands for more than one source of notifications.
    container.Bind<ProviderNotificationsRegular>().As<IProviderNotifications>();
    container.Bind<ProviderNotificationsOneTime>().As<IProviderNotifications>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigNotificationsLocal>(container,
                                                                         KeyRemoteConfig::VqNotification);
    container.Bind<ServiceNotificationsReschedule>().As<IServiceNotificationsReschedule>();
    container.Bind<CommandActionSendNotification>();
    // The controller's own type is listed beside the two listener interfaces, so that it can also
    // be asked for directly; without it, the controller would be reachable through the interfaces
    // alone.
    container.Bind<ControllerNotificationsRescheduleAppPause>()
        .As<IListenerAppPause, IListenerAppQuit, ControllerNotificationsRescheduleAppPause>();
}

}  // namespace jigsaw::inline features
