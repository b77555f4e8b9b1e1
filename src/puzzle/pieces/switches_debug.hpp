// The debug panel's switches that change how the pieces are dealt and shown.
#pragma once

#include "engine/core/event.hpp"

namespace jigsaw::inline puzzle {

/// The cheat panel binds it. A switch counts only while cheats are enabled: otherwise the pieces are shuffled
/// and untinted, as in a shipped game.
class ISwitchesDebugPieces {
public:
    virtual ~ISwitchesDebugPieces() = default;

    /// False while the panel keeps a fresh puzzle's pieces in the order of the cutting.
    virtual bool ShufflesPieces() const = 0;
    /// Pieces are tinted by the cluster that the shuffle kept them in.
    virtual bool TintsShuffleGroups() const = 0;

    Event<> OnStateChanged;
};

}  // namespace jigsaw::inline puzzle
