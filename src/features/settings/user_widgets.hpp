// What a screen's configuration names so that a player can turn to support.
#pragma once

#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline features {

struct KeyEventScreenSupportLetter {
    static constexpr std::string_view EventScreenSupportLetterSend = "EventScreenSupportLetterSend";
};

/// On the bus of the window that holds the support button, before the letter opens.
struct EventScreenSupportLetterSend {
    static constexpr std::string_view Key = KeyEventScreenSupportLetter::EventScreenSupportLetterSend;
};

/// The labels `ProviderLabelUserId` and `ProviderLabelAppVersion`, and `CommandWidgetCopyUserInfo`, which
/// puts both on the clipboard.
struct InstallerUiUserProfile : FeatureInstaller<InstallerUiUserProfile> {
    void InstallBindings(Container& container);
};

/// `CommandWidgetSendSupportLetter`.
struct InstallerSupportLetterUi : FeatureInstaller<InstallerSupportLetterUi> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
