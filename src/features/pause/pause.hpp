// Pausing a puzzle: the pause button or the back key opens the pause dialog, whose answer resumes the puzzle,
// starts it again or leaves it.
#pragma once

#include <string>

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// On the game world's entity of each pause button.
struct MarkerButtonPause {};

/// One wish to pause, from a button or the back key.
struct RequestNavigatePause {};

/// Raised when a pause flow starts.
struct EventGamePauseOpen {};

/// The action keys of the dialog's four answers; they differ from one another.
struct ConfigShowDialogPause {
    std::string keyActionClose = "button_close";
    std::string keyActionRestart = "button_restart";
    std::string keyActionExit = "button_exit";
    std::string keyActionContinue = "button_continue";

    const std::string& KeyActionClose() const { return keyActionClose; }
    const std::string& KeyActionRestart() const { return keyActionRestart; }
    const std::string& KeyActionExit() const { return keyActionExit; }
    const std::string& KeyActionContinue() const { return keyActionContinue; }
};

class ICommandShowDialogPause {
public:
    virtual ~ICommandShowDialogPause() = default;

    virtual const ConfigShowDialogPause& GetKeyResponse() const = 0;
    /// Reads the dialog's files a frame apart, the first time, so that the first pause need not stop to read
    /// them.
    virtual void ReadAhead() = 0;
    /// The key of the button that closed it. On exit the loading overlay is left up.
    virtual Task<std::string> Show() = 0;
};

/// Into the project's container.
struct InstallerDialogPause : FeatureInstaller<InstallerDialogPause> {
    void InstallBindings(Container& container);
};

/// Into the puzzle's world.
struct InstallerSystemsGamePuzzlePause : FeatureInstaller<InstallerSystemsGamePuzzlePause> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
