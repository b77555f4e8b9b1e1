// Tells analytics when the screen that covers the start-up opens and closes. Where that screen is a window,
// `InstallerScreenLoadAppAnalytics` on it does the same.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

struct InstallerInitializableAnalyticsScreenLoadApp {
    /// A step that reports it open, or closed.
    static void Install(Container& stage, bool state);
};

}  // namespace jigsaw::inline features
