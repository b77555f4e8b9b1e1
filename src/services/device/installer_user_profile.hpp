#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline services {

/// Sessions and launches. The player's id comes with the analytics.
struct InstallerUserProfile {
    static void Install(Container& container);
};

/// The start-up step that begins a session.
struct InstallerInitializableUserProfile {
    static void Install(Container& container);
};

/// The start-up step that records this launch.
struct InstallerInitializableAppLaunch {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline services
