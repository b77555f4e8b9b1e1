/*
 * Compares triples of angles axis by axis and picks between the two triples that give one
 * orientation. Angles are compared as plain numbers, without wrapping them to a full turn.
 */
#include "ecs/transformable/euler_angles.hpp"

namespace jigsaw::inline ecs {
namespace {

bool ShareTwoAngles(Vector3 a, Vector3 b) {
    return Approximately(a.x, b.x) + Approximately(a.y, b.y) + Approximately(a.z, b.z) >= 2;
}

}  // namespace

bool ExtensionsRotation::EqualsAxis(Vector3 valueA, Vector3 valueB, double tolerance, int axis) {
    return std::abs(valueA[axis] - valueB[axis]) <= tolerance;
}

bool ExtensionsRotation::EqualsWithTolerance(Vector3 valueA, Vector3 valueB, double tolerance) {
    return EqualsAxis(valueA, valueB, tolerance, 0) && EqualsAxis(valueA, valueB, tolerance, 1) &&
           EqualsAxis(valueA, valueB, tolerance, 2);
}

Vector3 ExtensionsRotation::FlipEulerAngles(Vector3 euler) {
    return {180 - euler.x, euler.y + 180, euler.z + 180};
}

Vector3 ExtensionsRotation::ChooseEulerTriple(Vector3 val, Vector3 counterVal) {
    const Vector3 flipped = FlipEulerAngles(val);
    // For (170, 10, 20) against (10, 190, 0) the flipped triple is (10, 190, 200), which shares
    // two angles where the first shares none, so it is chosen.
    return !ShareTwoAngles(val, counterVal) && ShareTwoAngles(flipped, counterVal) ? flipped : val;
}

}  // namespace jigsaw::inline ecs
