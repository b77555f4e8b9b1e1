#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "services/device/service_session.hpp"

namespace jigsaw::inline services {

/// The keys of the records of sessions and launches in the shared default storage.
struct KeyInstallerUserProfile {
    static constexpr auto KeySmartStateSession = "StateSession";
    static constexpr auto KeySmartStateAppLaunch = "StateAppLaunch";
};

/// Sessions and launches. The player's id comes with the analytics.
struct InstallerUserProfile : FeatureInstaller<InstallerUserProfile> {
    /// A player who is away for up to a minute comes back to the same session.
    static constexpr ConfigSessionService SessionSettings{.maxPauseTime = 60'000};

    void InstallBindings(Container& container);
};

/// The start-up step that begins a session.
struct InstallerInitializableUserProfile : FeatureInstaller<InstallerInitializableUserProfile> {
    void InstallBindings(Container& container);
};

/// The start-up step that records this launch.
struct InstallerInitializableAppLaunch : FeatureInstaller<InstallerInitializableAppLaunch> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline services
