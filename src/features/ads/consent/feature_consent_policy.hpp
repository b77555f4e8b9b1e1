// The game's side of consent: where the consent records are saved, the cooldown after a refusal from remote
// configuration, the start-up step that asks, and the privacy-options entry of the settings screen
// (`ConditionEnabledPrivacyOptions` shows it, `CommandShowPrivacyOptions` opens them).
#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Into the project's container.
struct InstallerFeatureConsentPolicy {
    static void Install(Container& container);
};

/// The start-up step whose end waits for the consent flow, including a form that the player must answer.
struct InstallerInitializableConsentPolicy {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
