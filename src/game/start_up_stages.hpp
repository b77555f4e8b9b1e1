#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline game {

/// Declares the six stages of the project's start-up.
struct InstallerInitializable {
    static void Install(Container& container);

    // Each fills the container of one stage, in the order in which the stages run.
    static void BindInitializableAnalyticsProjectInit(Container& stage);
    static void BindInitializableStorage(Container& stage);
    static void BindInitializableRemoteConfigInitialize(Container& stage);
    static void BindInitializableRemoteConfig(Container& stage);
    static void BindLevelsConfigAndServices(Container& stage);
    static void BindInitializablePostLevels(Container& stage);
};

}  // namespace jigsaw::inline game
