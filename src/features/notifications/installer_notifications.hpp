#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// The notifications' core, their rescheduling and their analytics, in this order.
struct InstallerNotifications {
    static void Install(Container& container);
};

/// What to schedule and when: the texts, the schedules, the remote configuration, the passes, and the button
/// command that sends one of each to try the texts.
struct InstallerNotificationsReschedule {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
