#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
class RectTransform;
}

namespace jigsaw::inline ui {

/// The local placement of a rectangle, as `WindowUtils` reads and writes it.
struct TransformData {
    Vector2 position;
    /// Degrees: the tilt about x and y, then the turn in the screen's plane.
    Vector3 rotation;
    Vector2 scale{1, 1};
    Vector2 sizeDelta;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;

    bool operator==(const TransformData&) const = default;
};

struct WindowUtils {
    /// Moves `transform` under `parent` and keeps its local placement there, whatever the parent's.
    static void SetParent(RectTransform& transform, RectTransform* parent);
    static TransformData GetTransformData(const RectTransform& transform);
    /// Position, rotation and scale, then size, pivot and anchors.
    static void SetTransformData(RectTransform& transform, const TransformData& data);
};

/// The keys of pairs of 32-bit numbers: `a` in the low half, `b` in the high one.
struct WindowMath {
    static constexpr std::uint64_t GetKey(std::uint32_t a, std::uint32_t b) {
        return static_cast<std::uint64_t>(b) << 32 | a;
    }
    static constexpr void GetKey(std::uint64_t key, std::uint32_t& a, std::uint32_t& b) {
        a = static_cast<std::uint32_t>(key);
        b = static_cast<std::uint32_t>(key >> 32);
    }
};

}  // namespace jigsaw::inline ui
