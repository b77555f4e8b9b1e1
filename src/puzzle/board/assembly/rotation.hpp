// Turning: in rotation mode a tap turns a group a quarter clockwise about the tapped piece. Every level needs
// these systems: the first, immediate turn of each piece is what joins the groups of a saved board again.
#pragma once

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/groups.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Turns one piece to an angle.
struct RequestUpdatePuzzleRotation {
    EcsEntity Entity;
    float ValueTo = 0;
    /// The level is being set up; the player did nothing.
    bool Initial = false;
    bool UpdateImmediately = true;
    float Duration = 0;
};

/// Turns the piece's group one step. Ignored outside rotation mode.
struct RequestRotateGroup {
    EcsEntity EntityPuzzle;
    bool Immediately = false;
    bool FromInput = false;
    bool Initial = false;
};

/// On a piece from a request until its rotation has caught up.
struct ComponentPuzzleRotationAnimation {
    float ValueTo = 0;
    bool Immediately = false;
    bool Initial = false;
};

/// On each piece of a turning group until its own turn has ended.
struct ComponentPuzzleWaitRotation {
    bool FromInput = false;
};

struct SignalChangedPuzzleRotation {};

/// A requested turn has ended, exactly on its target.
struct SignalSyncedPuzzleRotation {
    bool Initial = false;
};

struct EventPuzzleGroupRotationStarted {
    GroupPuzzles ModelGroupPuzzles;
    bool FromInput = false;
    EcsEntity EntityPuzzleMoved;
};

struct EventPuzzleGroupRotationCompleted {
    GroupPuzzles ModelGroupPuzzles;
    bool FromInput = false;
    /// When it came from input, the first of the group's pieces to finish; otherwise none.
    EcsEntity EntityPuzzleMoved;
};

struct InstallerSystemsAssemblyPuzzleRotation : FeatureInstaller<InstallerSystemsAssemblyPuzzleRotation> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
