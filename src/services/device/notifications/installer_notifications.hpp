#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline services {

/// The saved states, the platform's side and the service that schedules.
struct InstallerNotificationsCore {
    static void Install(Container& container);
};

struct InstallerAnalyticsNotifications {
    static void Install(Container& container);
};

/// The start-up step that asks for the permission.
struct InstallerInitializableNotificationsCore {
    static void Install(Container& stage);
};

/// The start-up step with the first pass, which finds nothing to do while the player is still being asked.
struct InstallerInitializableNotificationsReschedule {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline services
