// The game screen's button that sends every idle loose piece on the board back to the tray, at once or
// after the player confirms.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class ICommandShowConfirmationReturnPuzzle {
public:
    virtual ~ICommandShowConfirmationReturnPuzzle() = default;

    /// True when the player accepts.
    virtual Task<bool> ShowConfirmation() = 0;
};

/// The confirmation, application-wide.
struct InstallerCommandShowConfirmationReturnPuzzles
    : FeatureInstaller<InstallerCommandShowConfirmationReturnPuzzles> {
    void InstallBindings(Container& container);
};

/// After the return core, so that a press's request is served in the next frame.
struct InstallerButtonReturnPuzzles : FeatureInstaller<InstallerButtonReturnPuzzles> {
    void InstallBindings(Container& container);
};

struct InstallerReturnPuzzlesAnalytics : FeatureInstaller<InstallerReturnPuzzlesAnalytics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
