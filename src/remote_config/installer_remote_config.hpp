#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline remote_config {

/// The service, over the values of the asset `rootContainerRemoteConfig` (a `RootContainerRemoteConfig`).
struct InstallerRemoteConfig : FeatureInstaller<InstallerRemoteConfig, Resource> {
    explicit InstallerRemoteConfig(Resource rootContainerRemoteConfig)
        : rootContainerRemoteConfig(std::move(rootContainerRemoteConfig)) {}

    void InstallBindings(Container& container);

    Resource rootContainerRemoteConfig;
    /// The platform's remote values, the one source of the game.
    static void BindProviderPlatform(Container& container);
};

/// The start-up step that registers the values and restores their stored texts.
struct InstallerInitializableRemoteConfig : FeatureInstaller<InstallerInitializableRemoteConfig> {
    void InstallBindings(Container& container);
};

/// The start-up step that fetches. After 10 s the game goes on, and the values arrive when they do.
struct InstallerInitializableRemoteConfigSync : FeatureInstaller<InstallerInitializableRemoteConfigSync> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline remote_config
