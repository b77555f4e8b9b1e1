// The debug panel "WindowScreenCheat": the switches, numbers and buttons through which testers reach states
// of the game quickly. It opens only while the remote switch is on; docs/dialogs.md says how to turn it on.
#pragma once

#include <string>

#include "engine/di/injector.hpp"

namespace jigsaw::inline features {

/// A chunk's levels to mark as completed, with the set-up of that many pieces.
struct OptionsCompleteLevelsInChunk {
    std::string keyChunk;
    int countPieces = 0;
    bool completeAllInChunk = false;
    /// Without `completeAllInChunk`, how many at most.
    int countLevelsInChunk = 0;
};

/// Completes levels as a real completion does, without their puzzles being played: the progress record gains
/// its completion, and every listener of completions hears of it. Levels completed in that set-up already
/// are passed over.
class IServiceCheatLevels {
public:
    virtual ~IServiceCheatLevels() = default;

    virtual void CompleteChunk(const OptionsCompleteLevelsInChunk& options) = 0;
    virtual void CompleteAllLevels(int countPieces) = 0;
};

/// The panel's services and its command, into the project's container after the cheats' core.
struct InstallerScreenCheat {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
