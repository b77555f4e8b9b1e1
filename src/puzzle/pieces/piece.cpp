/*
 * Works out whether a piece lies in its own place and where pieces belong relative to one another.
 * The calculations start from the bind position, and the "actual" variants turn it by the piece's
 * present rotation. The entities are only read; moving a piece is left to the caller.
 */
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {

bool ExtensionsCore::PositionsEquals(Vector2 positionA, Vector2 positionB, double tolerancePositions) {
    const Vector2 distance = Abs(positionA - positionB);
    // Each axis is tested alone, so the tolerated area is a square: with 0.1, an offset of (0.09,
    // 0.09) passes. A tolerance of 0 refuses even equal positions.
    return distance.x < tolerancePositions && distance.y < tolerancePositions;
}

bool ExtensionsCore::IsAbsoluteBindPosition(EcsEntity entityPuzzle, double tolerancePositions) {
    const Vector2 position = entityPuzzle.GetOrDefault<ComponentPositionAssembly>().positionAssembly;
    // The rotation is compared exactly, so a piece still turning, or one left at 360, does not
    // count as upright.
    return PositionsEquals(GetBindPosition(entityPuzzle), position, tolerancePositions) &&
           entityPuzzle.GetOrDefault<ComponentPuzzleRotation>().rotation == 0;
}

Vector2 ExtensionsCore::GetBindPosition(EcsEntity entityPuzzle) {
    return entityPuzzle.Get<ComponentBindPositionPicture>().PositionPicture;
}

Vector2 ExtensionsCore::GetActualBindPosition(EcsEntity entityPuzzle) {
    // For example, (0.25, 0.5) turned by 90 degrees becomes (0.5, 0.25).
    return RotateVectorAround(GetBindPosition(entityPuzzle), {0.5f, 0.5f},
                              entityPuzzle.GetOrDefault<ComponentPuzzleRotation>().rotation);
}

Vector2 ExtensionsCore::GetActualDeltaBindPosition(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB) {
    return GetActualBindPosition(entityPuzzleA) - GetActualBindPosition(entityPuzzleB);
}

Vector2 ExtensionsCore::GetVectorBetweenPuzzles(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB) {
    return GetBindPosition(entityPuzzleA) - GetBindPosition(entityPuzzleB);
}

Vector2 ExtensionsCore::GetRotatedPositionAssembly(EcsEntity entity, EcsEntity entityPuzzleMoved,
                                                   Vector2 positionMovedTo, float angleEuler) {
    // The moved piece itself has a zero offset and so lands on `positionMovedTo`. A piece 0.1 to
    // its right lands 0.1 above it after 90 degrees.
    return positionMovedTo + RotateVector(GetVectorBetweenPuzzles(entity, entityPuzzleMoved), angleEuler);
}

Vector2 ExtensionsCore::RotateVector(Vector2 vector, float angleEuler) {
    return Rotate(vector, angleEuler);
}

Vector2 ExtensionsCore::RotateVectorAround(Vector2 point, Vector2 pivot, float angle) {
    return pivot + Rotate(point - pivot, angle);
}

}  // namespace jigsaw::inline puzzle
