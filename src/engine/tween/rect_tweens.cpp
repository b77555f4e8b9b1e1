/*
 * Builds tweens whose owner and target are the same rectangle. Most pair a getter with a setter
 * through one helper, so the start is read when the first value is shown and kept for later
 * passes. The relative rotation adds differences instead, and needs no start.
 */
#include "engine/tween/rect_tweens.hpp"

#include <utility>

#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {
namespace {

// T must come out the same from getter, setter and target.
template <class T>
Tween TweenProperty(RectTransform& rect, T (RectTransform::*get)() const, void (RectTransform::*set)(T), T to,
                    float seconds) {
    return TweenTo(
        &rect, [&rect, get] { return (rect.*get)(); }, [&rect, set](T value) { (rect.*set)(value); }, to,
        seconds);
}

}  // namespace

Tween TweenWorldPosition(RectTransform& rect, Vector2 to, float seconds) {
    return TweenProperty(rect, &RectTransform::WorldPosition, &RectTransform::SetWorldPosition, to, seconds);
}

Tween TweenLocalPosition(RectTransform& rect, Vector2 to, float seconds) {
    return TweenProperty(rect, &RectTransform::LocalPosition, &RectTransform::SetLocalPosition, to, seconds);
}

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 to, float seconds) {
    return TweenProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to,
                         seconds);
}

Tween TweenPivot(RectTransform& rect, Vector2 to, float seconds) {
    return TweenProperty(rect, &RectTransform::Pivot, &RectTransform::SetPivot, to, seconds);
}

Tween TweenScale(RectTransform& rect, Vector2 to, float seconds) {
    return TweenProperty(rect, &RectTransform::LocalScale, &RectTransform::SetLocalScale, to, seconds);
}

Tween TweenRotation(RectTransform& rect, float toDegrees, float seconds) {
    return TweenProperty(rect, &RectTransform::LocalRotation, &RectTransform::SetLocalRotation, toDegrees,
                         seconds);
}

Tween TweenRotationBy(RectTransform& rect, float degrees, float seconds) {
    // Holds the progress already turned: with 90 degrees, progress 0.5 and then 0.75 add 45 and
    // 22.5. A new pass falls back from 1, so its negative difference undoes the last pass.
    return TweenProgress(&rect, seconds, [&rect, degrees, applied = 0.0f](float progress) mutable {
        rect.SetLocalRotation(rect.LocalRotation() + degrees * (progress - std::exchange(applied, progress)));
    });
}

}  // namespace jigsaw::inline engine
