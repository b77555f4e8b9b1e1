// The debug panel's saved toggles for the game screen.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "puzzle/pieces/switches_debug.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyCheatGame {
    static constexpr auto StateCheatGame = "StateCheatGame";
};

struct StateCheatGame {
    static void Describe(Fields<StateCheatGame>& fields);

    bool enableCheatButtons = true;
    bool entitiesPuzzleShuffle = true;
    /// Tints the pieces by the cluster that the shuffle kept them in.
    bool enabledHighlightPuzzleGroups = false;
};

/// Raises `OnStateChanged` for every new state.
class IServiceCheatGame : public ISwitchesDebugPieces {
public:
    /// Saves it, then raises `OnStateChanged`.
    virtual void SetState(StateCheatGame state) = 0;
    /// The default record while none is saved.
    virtual StateCheatGame GetState() const = 0;
    /// The toggles count only while this holds.
    virtual bool CheatsEnabled() const = 0;
};

struct InstallerCheatGame : FeatureInstaller<InstallerCheatGame> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
