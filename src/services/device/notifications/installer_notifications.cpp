#include "services/device/notifications/installer_notifications.hpp"

#include "events/startup/app_life_cycle_listeners.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/device/notifications/controller_analytics_notifications.hpp"
#include "services/device/notifications/provider_notification_localization.hpp"
#include "services/device/notifications/provider_notifications.hpp"
#include "services/device/notifications/service_notifications.hpp"
#include "services/device/notifications/service_notifications_reschedule.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

using RemoteConfigNotificationsLocal =
    RemoteConfigValueSerializableJson<std::shared_ptr<ConfigNotificationsLocal>>;
JIGSAW_TYPE(RemoteConfigNotificationsLocal);

class InitializableNotificationsCore final : public IInitializableProject, public Owner {
public:
    explicit InitializableNotificationsCore(IServiceNotifications& notifications)
        : _notifications(notifications) {}

    Task<> InitializeProject() override {
        co_await _notifications.Initialize();
        _notifications.CleanExpiredStates();
    }

private:
    IServiceNotifications& _notifications;
};

class InitializableNotificationsReschedule final : public IInitializableProject {
public:
    InitializableNotificationsReschedule(IServiceNotificationsReschedule& reschedule, IEventBus& eventBus)
        : _reschedule(reschedule), _eventBus(eventBus) {}

    Task<> InitializeProject() override {
        _reschedule.RescheduleNotifications();
        _onLanguageChanged = _eventBus.Register<EventLanguageChanged>(
            [this](const EventLanguageChanged&) { _reschedule.RescheduleNotifications(); });
        return {};
    }

private:
    IServiceNotificationsReschedule& _reschedule;
    IEventBus& _eventBus;
    Subscription _onLanguageChanged;
};

class ControllerNotificationsRescheduleAppPause final : public IListenerAppPause, public IListenerAppQuit {
public:
    explicit ControllerNotificationsRescheduleAppPause(IServiceNotificationsReschedule& reschedule)
        : _reschedule(reschedule) {}

    void OnAppPause(bool) override { _reschedule.RescheduleNotifications(); }
    void OnAppQuit() override { _reschedule.RescheduleNotifications(); }

private:
    IServiceNotificationsReschedule& _reschedule;
};

}  // namespace

void InstallerNotificationsCore::Install(Container& container) {
    BindStorageStateInFile<StateNotification>(container, KeyStorageNotifications::FilenameNotifications);
    container.Bind<StorageNotifications>().As<IStorageNotifications>();
    container.Bind<NotificationCenterStandIn>().As<INotificationCenter, NotificationCenterStandIn>();
    container.Bind<ServiceNotificationsInternalAndroid>().As<IServiceNotificationsInternal>();
    container.Bind<ServiceNotifications>().As<IServiceNotifications>();
}

void InstallerNotificationsReschedule::Install(Container& container) {
    BindStorageStateToDefaultStorage<StateNotificationLocalization>(
        container, KeyStorageNotifications::KeyStateNotificationLocalization);
    container.Bind<ProviderTimeCorrection>().As<IProviderTimeCorrection>();
    container.Bind<ProviderNotificationLocalization>().As<IProviderNotificationLocalization>();
    container.Bind<ProviderNotificationsRegular>().As<IProviderNotifications>();
    container.Bind<ProviderNotificationsOneTime>().As<IProviderNotifications>();
    BindRemoteValue<RemoteConfigNotificationsLocal>(container, KeyRemoteConfig::VqNotification);
    container.Bind<ServiceNotificationsReschedule>().As<IServiceNotificationsReschedule>();
    container.Bind<ControllerNotificationsRescheduleAppPause>()
        .As<IListenerAppPause, IListenerAppQuit, ControllerNotificationsRescheduleAppPause>();
}

void InstallerAnalyticsNotifications::Install(Container& container) {
    container.Bind<ControllerAnalyticsNotifications>().As<IInitializable, IDisposable>();
}

void InstallerNotifications::Install(Container& container) {
    InstallerNotificationsCore::Install(container);
    InstallerNotificationsReschedule::Install(container);
    InstallerAnalyticsNotifications::Install(container);
}

void InstallerInitializableNotificationsCore::Install(Container& stage) {
    BindInitializableProject<InitializableNotificationsCore>(stage);
}

void InstallerInitializableNotificationsReschedule::Install(Container& stage) {
    BindInitializableProject<InitializableNotificationsReschedule>(stage);
}

}  // namespace jigsaw::inline services
