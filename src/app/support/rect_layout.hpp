// Geometry of interface rectangles. A null camera means an overlay canvas.
#pragma once

#include <optional>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
class Camera;
class RectTransform;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline app {

/// For anchors and pivots.
struct AnchorPoints {
    static constexpr Vector2 TopLeft{0, 1}, CenterTop{0.5f, 1}, TopRight{1, 1};
    static constexpr Vector2 LeftCenter{0, 0.5f}, Center{0.5f, 0.5f}, RightCenter{1, 0.5f};
    static constexpr Vector2 BottomLeft{0, 0}, CenterBottom{0.5f, 0}, BottomRight{1, 0};
};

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

/// Puts the rectangle against that side of its parent. One that stretches along a side keeps its thickness.
void ApplyAnchorPreset(RectTransform& rect, RectAnchorPreset preset);
void ApplyPivotPreset(RectTransform& rect, RectAnchorPreset preset);
void ApplyZeroOffset(RectTransform& rect);

/// Moves `after` behind `rect` among their siblings, unless it already comes later.
void SetSiblingAfter(const RectTransform& rect, RectTransform& after);

/// The anchored position that would put the pivot of `to`, on an overlay canvas, over that of `from`.
Vector2 SwitchToRectLayout(const RectTransform& from, const RectTransform& to, const Camera* camera);

/// These two place the rectangle but leave it its local size.
Rect GetScreenRect(const RectTransform& rect, const Camera* camera);
Rect GetRelativeRect(const RectTransform& rect, const RectTransform& relative, const Camera* camera);

/// Whether the pivot of `other` lies in the screen rectangle of `rect`.
bool IsContainRectLayoutPosition(const RectTransform& rect, const RectTransform& other, const Camera* camera);

/// From the bottom left corner to the top right one, so a turned rectangle can have a negative size.
Rect GetWorldRect(const RectTransform& rect);

/// Shared edges count as inside.
bool ContainsRect(const Rect& outer, const Rect& inner);

/// Nothing for rectangles that only touch.
std::optional<Rect> TryGetIntersection(const Rect& a, const Rect& b);

}  // namespace jigsaw::inline app
