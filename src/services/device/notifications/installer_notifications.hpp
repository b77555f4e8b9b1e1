#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline services {

/// The saved states, the platform's side and the service that schedules.
struct InstallerNotificationsCore : FeatureInstaller<InstallerNotificationsCore> {
    void InstallBindings(Container& container);
};

struct InstallerAnalyticsNotifications : FeatureInstaller<InstallerAnalyticsNotifications> {
    void InstallBindings(Container& container);
};

/// The start-up step that asks for the permission.
struct InstallerInitializableNotificationsCore : FeatureInstaller<InstallerInitializableNotificationsCore> {
    void InstallBindings(Container& stage);
};

/// The start-up step with the first pass, which finds nothing to do while the player is still being asked.
struct InstallerInitializableNotificationsReschedule
    : FeatureInstaller<InstallerInitializableNotificationsReschedule> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline services
