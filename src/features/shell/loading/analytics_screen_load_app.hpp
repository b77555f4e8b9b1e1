// Tells analytics when the load screen opens and closes: the start-up reports it through two of its steps,
// and the loading overlay, which carries `InstallerScreenLoadAppAnalytics`, at each of its shows and hides.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct InstallerInitializableAnalyticsScreenLoadApp
    : FeatureInstaller<InstallerInitializableAnalyticsScreenLoadApp, bool> {
    /// A step that reports it open, or closed.
    void InstallBindings(Container& stage, bool state);
};

}  // namespace jigsaw::inline features
