// Tweens of a rectangle, which owns them. Each starts from the value that it finds when it begins to move.
#pragma once

#include "engine/tween/tween.hpp"

namespace jigsaw::inline engine {

class RectTransform;

Tween TweenWorldPosition(RectTransform& rect, Vector2 to, float seconds);
Tween TweenLocalPosition(RectTransform& rect, Vector2 to, float seconds);
Tween TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds);
Tween TweenPivot(RectTransform& rect, Vector2 to, float seconds);
Tween TweenScale(RectTransform& rect, Vector2 to, float seconds);

/// Through the whole difference, however many turns that is.
Tween TweenRotation(RectTransform& rect, float toDegrees, float seconds);
/// Adds to whatever else turns the rectangle meanwhile.
Tween TweenRotationBy(RectTransform& rect, float degrees, float seconds);

}  // namespace jigsaw::inline engine
