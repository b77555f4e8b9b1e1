// Aligning: a group that comes to rest slides, as a whole, to where the cutting lets it lie.
#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/groups.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// The first request for a group in a frame wins.
struct RequestAlignPuzzles {
    GroupPuzzles ModelGroup;
    Vector2 VectorMoveAssembly;
    /// The others come to this group, and it survives the merge with them.
    bool IsAlignedAsMain = false;
    bool Immediately = false;
    bool InitialAlign = false;
    bool FromInput = false;
    EcsEntity EntityPuzzleMoved;
    /// Where the group's first piece lay when the vector was measured, if it may move before it is served.
    std::optional<Vector2> PositionMeasuredFrom;
};

/// On a piece until its align has landed.
struct ComponentPuzzleAligning {
    Vector2 PositionAssemblyTo;
    bool InitialAlign = false;
    bool IsAlignedAsMain = false;
    bool FromInput = false;
    EcsEntity EntityPuzzleMoved;
};

struct SignalPuzzleAlignedOnAssembly {
    bool IsAlignedAsMain = false;
};

struct SignalPuzzleAlignedInitially {};

struct EventAlignStarted {};

struct EventAlignGroupCompleted {
    GroupPuzzles ModelGroupPuzzles;
    bool FromInput = false;
    /// When it came from input, the first of the group's pieces to land; otherwise none.
    EcsEntity EntityPuzzleMoved;
};

/// Every move that landed in this frame reached its target.
struct EventAlignCompleted {};

struct ExtensionsAlign {
    /// The visible part of the board in picture units; all zero when there is none.
    static Rect GetViewportAlign(EcsEntity entityAssembly);

    /// Where the piece must lie for it to be in view and its group within the board.
    static Vector2 GetAlignedPosition(EcsEntity entityAssembly, EcsEntity entityPuzzle,
                                      const IModelGroupPuzzles& modelGroupPuzzles);
    /// The same for a group that is about to grow to `groupBindPositionBounds`.
    static Vector2 GetAlignedPosition(EcsEntity entityAssembly, EcsEntity entityPuzzle,
                                      const GroupBindPositionBounds& groupBindPositionBounds,
                                      const IModelGroupPuzzles& modelGroupPuzzles);
};

/// The piece to align a group by: `preferred`, or, where the zoom hides that, the member nearest to the
/// view. Bringing a hidden piece into view would drag the whole group away under the player's eyes.
EcsEntity GetPuzzleToAlignBy(EcsEntity entityAssembly, const IModelGroupPuzzles& group, EcsEntity preferred);

/// Marks the group and asks for a slide that the player did not make.
void RequestPull(const GroupPuzzles& group, Vector2 vectorMove, bool isAlignedAsMain);

/// The board, in a frame where a group's slide or turn has ended and groups move freely on it: a time to pull
/// groups together or into place. None otherwise; the board is looked for only when a group has come to rest.
EcsEntity FindBoardToPullOn(EcsWorld& world);

struct InstallerSystemsAssemblyAlignPuzzle : FeatureInstaller<InstallerSystemsAssemblyAlignPuzzle> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsInputOnAlign : FeatureInstaller<InstallerSystemsInputOnAlign> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
