// Welcome back: a player who left the game during a puzzle is greeted on return, before play goes on.
#pragma once

#include <optional>
#include <string>

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "levels/model_level.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The greeting dialog's answers.
struct ConfigShowDialogFocusExpand {
    std::string keyActionExit = "button_exit";
    std::string keyActionContinue = "button_continue";

    const std::string& KeyActionExit() const { return keyActionExit; }
    const std::string& KeyActionContinue() const { return keyActionContinue; }
};

/// The greeting dialog, whose road ends with an interstitial.
class ICommandShowDialogFocusExpand {
public:
    virtual ~ICommandShowDialogFocusExpand() = default;

    /// Whether its interstitial is ready.
    virtual bool IsReady() const = 0;
    virtual const ConfigShowDialogFocusExpand& GetKeyResponse() const = 0;
    /// The key that the player pressed; empty at once when the interstitial is not ready and `force` is off,
    /// and none when the window could not be shown.
    virtual Task<std::optional<std::string>> Invoke(ModelLevel modelLevel, StateLevelProgress state,
                                                    bool force) = 0;
};

/// Asks to greet the returning player.
struct RequestNavigateWelcomeBack {};

/// Greets only when the dialog command is bound.
struct InstallerGamePuzzleFocusExpand : FeatureInstaller<InstallerGamePuzzleFocusExpand> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
