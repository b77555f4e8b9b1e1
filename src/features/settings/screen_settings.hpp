// The settings screen. A button opens it with `CommandShowScreenSettings`; its own buttons open the privacy
// policy and the terms of service with `CommandOpenLinkPrivacyPolicy` and `CommandOpenLinkTermsOfService`,
// and its template carries `InstallerScreenSettingsAnalytics`, which tells analytics what the player changed
// there.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

/// The three commands, into the project's container.
struct InstallerCommandShowScreenSettings : FeatureInstaller<InstallerCommandShowScreenSettings> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
