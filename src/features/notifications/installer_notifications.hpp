#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

/// The notifications' core, their rescheduling and their analytics, in this order.
struct InstallerNotifications : FeatureInstaller<InstallerNotifications> {
    void InstallBindings(Container& container);
};

/// What to schedule and when: the texts, the schedules, the remote configuration, the passes, and the button
/// command that sends one of each to try the texts.
struct InstallerNotificationsReschedule : FeatureInstaller<InstallerNotificationsReschedule> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
