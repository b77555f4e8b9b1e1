// What a screen's configuration names so that a player can turn to support.
#pragma once

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// On the bus of the window that holds the support button, before the letter opens.
struct EventScreenSupportLetterSend {};

/// The labels `ProviderLabelUserId` and `ProviderLabelAppVersion`, and `CommandWidgetCopyUserInfo`, which
/// puts both on the clipboard.
struct InstallerUiUserProfile {
    static void Install(Container& container);
};

/// `CommandWidgetSendSupportLetter`.
struct InstallerSupportLetterUi {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
