// The debug panel's stored toggles that change how the pieces are dealt and shown.
#pragma once

#include "engine/core/event.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline puzzle {

struct StateCheatGame {
    static void Describe(Fields<StateCheatGame>& fields);

    bool enableCheatButtons = true;
    /// Off, a fresh puzzle's pieces come in the order of the cutting.
    bool entitiesPuzzleShuffle = true;
    /// Tints the pieces by the cluster that the shuffle kept them in.
    bool enabledHighlightPuzzleGroups = false;
};

/// The cheat panel binds it. A toggle counts only while cheats are enabled: otherwise the pieces are shuffled
/// and untinted, as in a shipped game.
class IServiceCheatGame {
public:
    virtual ~IServiceCheatGame() = default;

    /// Raised by every `SetState`.
    Event<> OnStateChanged;
    /// Saves it, then raises `OnStateChanged`.
    virtual void SetState(StateCheatGame state) = 0;
    /// The default record while none is saved.
    virtual StateCheatGame GetState() const = 0;
    /// The toggles count only while this holds.
    virtual bool CheatsEnabled() const = 0;
};

}  // namespace jigsaw::inline puzzle
