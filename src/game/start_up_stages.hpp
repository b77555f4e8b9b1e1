#pragma once

#include "engine/di/injector.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline game {

/// Declares the six stages of the project's start-up.
struct InstallerInitializable {
    /// What stage 2 puts into the window pools before the first window asks.
    Resource containerConfigPreSpawn = Resource::Catalog("config/pre_spawn");

    void InstallBindings(Container& container) const;

    // Each fills the container of one stage, in the order in which the stages run.
    void BindInitializableAnalyticsProjectInit(Container& stage) const;
    void BindInitializableStorage(Container& stage) const;
    void BindInitializableRemoteConfigInitialize(Container& stage) const;
    void BindInitializableRemoteConfig(Container& stage) const;
    void BindLevelsConfigAndServices(Container& stage) const;
    void BindInitializablePostLevels(Container& stage) const;
};

}  // namespace jigsaw::inline game
