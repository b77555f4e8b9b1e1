// The game screen's button that sends every idle loose piece on the board back to the tray, at once or
// after the player confirms.
#pragma once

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
struct InstallerCommandShowConfirmationReturnPuzzles {
    static void Install(Container& container);
};

/// After the return core, so that a press's request is served in the next frame.
struct InstallerButtonReturnPuzzles {
    static void Install(Container& container);
};

struct InstallerReturnPuzzlesAnalytics {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
