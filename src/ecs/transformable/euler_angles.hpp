// Orientations given as three angles, in degrees.
#pragma once

#include "engine/core/math.hpp"

namespace jigsaw::inline ecs {

struct ExtensionsRotation {
    static bool EqualsAxis(Vector3 valueA, Vector3 valueB, double tolerance, int axis);
    static bool EqualsWithTolerance(Vector3 valueA, Vector3 valueB, double tolerance);

    /// The other triple of the same orientation.
    static Vector3 FlipEulerAngles(Vector3 euler);

    /// `val`, unless only its flipped triple shares two angles with `counterVal`.
    static Vector3 ChooseEulerTriple(Vector3 val, Vector3 counterVal);
};

}  // namespace jigsaw::inline ecs
