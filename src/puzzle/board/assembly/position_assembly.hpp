// Moving pieces on the board. A request becomes a move of the piece's view, whose position is written back to
// the piece in the same frame: as it is while the move lasts, and exactly the target at its end.
#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Puts the piece there at once, and ends a move that is under way.
struct RequestUpdatePositionAssembly {
    EcsEntity Entity;
    Vector2 PositionAssemblyTo;
};

struct RequestAnimatePositionAssembly {
    EcsEntity entity;
    Vector2 positionAssemblyTo;
    float duration = 0;
    bool useDurationForDistance = false;
    float distanceForDuration = 0;
    bool useCirclePath = false;
    Vector2 positionPathAround;

    /// Makes `duration` the time for this distance, rather than for the whole move.
    RequestAnimatePositionAssembly& SetDistanceForDuration(float value) {
        distanceForDuration = value;
        useDurationForDistance = true;
        return *this;
    }
    /// Makes the path an arc around this point.
    RequestAnimatePositionAssembly& SetCirclePath(Vector2 pathAround) {
        positionPathAround = pathAround;
        useCirclePath = true;
        return *this;
    }
};

struct ComponentPuzzleOnAssembly {};

struct SignalPuzzleDroppedOnAssembly {
    bool InitialAttachment = false;
};

/// On a piece from a request until its board position has caught up.
struct ComponentPositionAssemblyAnimation {
    Vector2 PositionAssemblyTo;
    bool Immediately = false;
};

struct SignalChangedPositionAssembly {};

/// A requested move has ended, exactly on its target.
struct SignalSyncedPositionAssembly {};

/// Where the finger that drags this piece wants it.
struct SignalDragPuzzleAssembly {
    Vector2 PositionAssemblyTo;
};

Vector2 GetPositionAssembly(const EcsEntity& entityPuzzle);

/// Where the piece will lie once its align, turn or move has ended. Whoever puts pieces back after the board
/// has changed puts them here, so that what is under way still completes.
Vector2 GetRestingPosition(EcsEntity entityPuzzle);

struct InstallerSystemsAssemblyCore : FeatureInstaller<InstallerSystemsAssemblyCore> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsAssemblyUpdatePosition : FeatureInstaller<InstallerSystemsAssemblyUpdatePosition> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsAssemblySyncPosition : FeatureInstaller<InstallerSystemsAssemblySyncPosition> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
