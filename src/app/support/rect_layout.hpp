// Geometry of interface rectangles. A null camera means an overlay canvas.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline app {

enum class RectAnchorPreset {
    TopStretch,
    BottomStretch,
    LeftStretch,
    RightStretch,
    Center,
    LeftAlign,
    RightAlign,
    Stretch,
};

/// Main thread only: the corner queries share one buffer.
struct ExtensionsRectLayout {
    /// For anchors and pivots.
    static constexpr Vector2 TopLeft{0, 1}, TopRight{1, 1}, CenterTop{0.5f, 1};
    static constexpr Vector2 BottomLeft{0, 0}, BottomRight{1, 0}, CenterBottom{0.5f, 0};
    static constexpr Vector2 LeftCenter{0, 0.5f}, RightCenter{1, 0.5f}, Center{0.5f, 0.5f};

    /// Filled by every corner query, so that one that runs each frame allocates nothing.
    static inline std::array<Vector2, 4> boundBuffer{};

    /// Puts the rectangle against that side of its parent. One that stretches along a side keeps its
    /// thickness. A value outside the presets changes nothing.
    static void ApplyAnchorPreset(RectTransform& rect, RectAnchorPreset preset);
    static void ApplyPivotPreset(RectTransform& rect, RectAnchorPreset preset);
    static void ApplyZeroOffset(RectTransform& rect);

    /// Moves `after` behind `rect` among their siblings, unless it already comes later.
    static void SetSiblingAfter(const RectTransform& rect, RectTransform& after);

    /// The anchored position that would put the pivot of `to`, on an overlay canvas, over that of `from`.
    static Vector2 SwitchToRectLayout(const RectTransform& from, const RectTransform& to,
                                      const Camera* camera);

    /// These two place the rectangle but leave it its local size.
    static Rect GetScreenRect(const RectTransform& rect, const Camera* camera);
    static Rect GetRelativeRect(const RectTransform& rect, const RectTransform& relative,
                                const Camera* camera);

    /// Whether the pivot of `other` lies in the screen rectangle of `rect`.
    static bool IsContainRectLayoutPosition(const RectTransform& rect, const RectTransform& other,
                                            const Camera* camera);

    /// From the bottom left corner to the top right one, so a turned rectangle can have a negative size.
    static Rect GetWorldRect(const RectTransform& rect);
    static Rect GetLocalRect(const RectTransform& rect);

    /// Shared edges count as inside.
    static bool Contains(const Rect& outer, const Rect& inner);

    /// False for rectangles that only touch. `intersection` is the empty rectangle unless they overlap.
    static bool TryGetIntersection(const Rect& r1, const Rect& r2, Rect& intersection);

    /// "/Root/Child/Leaf", for messages.
    static std::string GetScenePath(const SceneObject& object);
};

}  // namespace jigsaw::inline app
