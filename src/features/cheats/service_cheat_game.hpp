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
    /// The toggles count only while this holds.
    virtual bool CheatsEnabled() const = 0;
    virtual void SetState(StateCheatGame state) = 0;
    virtual StateCheatGame GetState() const = 0;
};

struct InstallerCheatGame : FeatureInstaller<InstallerCheatGame> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
