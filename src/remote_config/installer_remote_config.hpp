#pragma once

#include "engine/di/injector.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline remote_config {

/// The service, over the values of the asset `rootContainerRemoteConfig` (a `RootContainerRemoteConfig`).
struct InstallerRemoteConfig {
    static void Install(Container& container, Resource rootContainerRemoteConfig);
    /// The platform's remote values, the one source of the game.
    static void BindProviderPlatform(Container& container);
};

/// The start-up step that registers the values and restores their stored texts.
struct InstallerInitializableRemoteConfig {
    static void Install(Container& container);
};

/// The start-up step that fetches. After 10 s the game goes on, and the values arrive when they do.
struct InstallerInitializableRemoteConfigSync {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline remote_config
