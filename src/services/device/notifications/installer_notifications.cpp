/*
 * Binds the notification services with their saved states, the analytics controller and two
 * start-up steps. The core step initializes the service and then cleans its expired states. The
 * other step makes a first scheduling pass and repeats it whenever the language changes. The steps
 * have installers of their own, apart from the services they call.
 */
#include "services/device/notifications/installer_notifications.hpp"

#include "engine/core/log.hpp"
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

JIGSAW_TYPE(RemoteConfigNotificationsLocal);

namespace {

class InitializableNotificationsCore final : public IInitializableProject, public Owner {
public:
    explicit InitializableNotificationsCore(IServiceNotifications& notifications)
        : _notifications(notifications) {}

    Task<> InitializeProject() override {
        // The clean-up starts only when the initialization has finished, and does not run if that
        // throws.
        co_await _notifications.Initialize();
        _notifications.CleanExpiredStates();
    }

private:
    IServiceNotifications& _notifications;
};

class InitializableNotificationsReschedule final : public IInitializableProject, public Owner {
public:
    InitializableNotificationsReschedule(IServiceNotificationsReschedule& reschedule, IEventBus& eventBus)
        : _reschedule(reschedule), _eventBus(eventBus) {}

    /// A failed first pass fails the step, which the start-up logs.
    Task<> InitializeProject() override {
        // The pass comes before the subscription: if it throws, the step ends here and no language
        // change is listened for.
        _reschedule.RescheduleNotifications();
        // The other listeners of the language still hear of it when a pass fails.
        _onLanguageChanged = _eventBus.Register<EventLanguageChanged>([this](const EventLanguageChanged&) {
            // A notification is scheduled with its title and text as finished strings, so a new
            // language reaches them only through another pass.
            Guarded([this] { _reschedule.RescheduleNotifications(); });
        });
        // Nothing is awaited here. This statement alone makes the method a coroutine; without it a
        // Task would have to be returned by hand.
        co_return;
    }

private:
    IServiceNotificationsReschedule& _reschedule;
    IEventBus& _eventBus;
    // Set once the first pass has succeeded, and kept as a member because it has to last beyond
    // the run of InitializeProject.
    Subscription _onLanguageChanged;
};

}  // namespace

void InstallerNotificationsCore::InstallBindings(Container& container) {
    // These states get a file of their own, while those of sessions and launches share the default
    // storage.
    ExtensionsStorageState::BindStorageStateInFile<StateNotification>(
        container, KeyStorageNotifications::FilenameNotifications);
    container.Bind<StorageNotifications>().As<IStorageNotifications>();
    // Bound under its own type as well as the interface, so that the concrete class can be asked
    // for too.
    container.Bind<NotificationCenterStandIn>().As<INotificationCenter, NotificationCenterStandIn>();
    container.Bind<ServiceNotificationsInternalAndroid>().As<IServiceNotificationsInternal>();
    container.Bind<ServiceNotifications>().As<IServiceNotifications>();
}

void InstallerAnalyticsNotifications::InstallBindings(Container& container) {
    // Bound by its life-cycle interfaces and not by its own type: Initialize and Dispose drive it,
    // and between them the bus does.
    container.Bind<ControllerAnalyticsNotifications>().As<IInitializable, IDisposable>();
}

void InstallerInitializableNotificationsCore::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableNotificationsCore>(stage);
}

void InstallerInitializableNotificationsReschedule::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableNotificationsReschedule>(stage);
}

}  // namespace jigsaw::inline services
