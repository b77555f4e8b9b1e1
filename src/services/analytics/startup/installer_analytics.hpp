#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline services {

/// The core and every outside service, the mobile suite that the remote configuration needs among them.
struct InstallerAnalytics {
    static void Install(Container& container);
};

/// The start-up step that times the others.
struct InstallerAnalyticsProjectInitialization {
    static void Install(Container& container);
};

/// Starts the mobile suite and its crash reports. Like all below, it holds its stage up for nothing.
struct InstallerInitializableMobileSuite {
    static void Install(Container& container);
};

/// Starts the other services and the queues.
struct InstallerInitializableAnalyticsCore {
    static void Install(Container& container);
};

/// Reports what depends on the remote configuration.
struct InstallerInitializableAnalyticsProps {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline services
