// The settings screen. A button opens it with `CommandShowScreenSettings`; its own buttons open the privacy
// policy and the terms of service with `CommandOpenLinkPrivacyPolicy` and `CommandOpenLinkTermsOfService`,
// and its template carries `InstallerScreenSettingsAnalytics`, which tells analytics what the player changed
// there.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// The three commands, into the project's container.
struct InstallerCommandShowScreenSettings {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
