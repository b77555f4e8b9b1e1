// The piece entity and its geometry. Positions are in picture units, from (0, 0) at the lower left to (1, 1)
// at the upper right, and mean the centre of a cell. Rotations are degrees: 0, 90, 180 or 270 at rest.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/entity/entity.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline puzzle {

struct MarkerPuzzle {};

/// Of its cell in the atlas.
struct ComponentPuzzleIndex {
    int index = 0;
};

/// A piece begins as its own group, whose id is its index.
struct ComponentPuzzleGroup {
    int group = 0;
};

/// Its own place in the picture.
struct ComponentBindPositionPicture {
    Vector2 PositionPicture;
};

struct ComponentPuzzleSizeAssembly {
    Vector2 SizeCellRelative;
};

/// Its group's place in the drawing order; -1 for none.
struct ComponentPuzzleIndexSort {
    static void Describe(Fields<ComponentPuzzleIndexSort>& fields);

    int indexSort = 0;
};

struct ComponentPuzzleBorder {};
/// Its group holds a border piece.
struct ComponentPuzzleInBorderGroup {};

/// In the picture: above, below, right, left, as far as there are any.
struct ComponentPuzzleNeighbours {
    std::vector<EcsEntity> Neighbours;
};

/// Its neighbours in a random order, which is what varies the shapes of the shuffle's clusters.
struct ComponentPuzzleShuffledNeighbours {
    std::vector<EcsEntity> Neighbours;
};

/// Its place in the order in which the pieces enter the tray.
struct ComponentPuzzleOrderInitial {
    static void Describe(Fields<ComponentPuzzleOrderInitial>& fields);

    int order = 0;
};

/// Where it lies on the board.
struct ComponentPositionAssembly {
    static void Describe(Fields<ComponentPositionAssembly>& fields);

    Vector2 positionAssembly;
};

struct ComponentPuzzleRotation {
    static void Describe(Fields<ComponentPuzzleRotation>& fields);

    float rotation = 0;
};

/// The cluster of matching pieces that the shuffle kept it in; -1 for none.
struct ComponentPuzzleShuffleGroupIndex {
    static void Describe(Fields<ComponentPuzzleShuffleGroupIndex>& fields);

    int Value = -1;
};

/// The geometry by which the board compares and turns pieces' places. Angles are in degrees, turning
/// counter-clockwise.
struct ExtensionsCore {
    /// Strictly closer than the tolerance on both axes.
    static bool PositionsEquals(Vector2 positionA, Vector2 positionB, double tolerancePositions);
    /// It lies upright in its own place.
    static bool IsAbsoluteBindPosition(EcsEntity entityPuzzle, double tolerancePositions);

    static Vector2 GetBindPosition(EcsEntity entityPuzzle);
    /// Its own place, turned about the picture's centre as the piece is turned.
    static Vector2 GetActualBindPosition(EcsEntity entityPuzzle);
    /// The offset that A must keep from B on the board to fit it.
    static Vector2 GetActualDeltaBindPosition(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB);
    /// A's offset from B in the upright picture.
    static Vector2 GetVectorBetweenPuzzles(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB);
    /// Where `entity` lies when its group is turned by that angle and the moved piece lies on
    /// `positionMovedTo`.
    static Vector2 GetRotatedPositionAssembly(EcsEntity entity, EcsEntity entityPuzzleMoved,
                                              Vector2 positionMovedTo, float angleEuler);
    static Vector2 RotateVector(Vector2 vector, float angleEuler);
    static Vector2 RotateVectorAround(Vector2 point, Vector2 pivot, float angle);
};

}  // namespace jigsaw::inline puzzle
