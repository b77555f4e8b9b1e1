/*
 * Maps vectors between two and three dimensions over the XY or XZ plane, and takes signs that keep
 * zero.
 */
#pragma once

#include "engine/core/math.hpp"

namespace jigsaw::inline ui {

struct VectorUtilities {
    static constexpr Vector2 XY(Vector3 v) { return v.XY(); }
    static constexpr Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
    static constexpr Vector3 XY(Vector2 v) { return Vector3::From(v); }
    // (3, 4) becomes (3, 0, 4).
    static constexpr Vector3 XZ(Vector2 v) { return {v.x, 0, v.y}; }

    // Zero is answered before `Sign` is asked.
    static constexpr float SignOrZero(float value) { return value == 0 ? 0 : Sign(value); }
    static constexpr Vector3 SignOrZero(Vector3 v) {
        return {SignOrZero(v.x), SignOrZero(v.y), SignOrZero(v.z)};
    }
};

}  // namespace jigsaw::inline ui
