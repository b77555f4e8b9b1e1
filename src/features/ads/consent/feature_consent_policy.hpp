// The game's side of consent: where the consent records are saved, the cooldown after a refusal from remote
// configuration, the start-up step that asks, and the privacy-options entry of the settings screen
// (`ConditionEnabledPrivacyOptions` shows it, `CommandShowPrivacyOptions` opens them).
#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Into the project's container.
struct InstallerFeatureConsentPolicy : FeatureInstaller<InstallerFeatureConsentPolicy> {
    void InstallBindings(Container& container);
};

/// The start-up step whose end waits for the consent flow, including a form that the player must answer.
struct InstallerInitializableConsentPolicy : FeatureInstaller<InstallerInitializableConsentPolicy> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
