/*
 * Copies a rectangle's local placement out and back in. `SetParent` relies on both halves, reading
 * before the move and writing after it, so a field has to be in both to survive a change of
 * parent.
 */
#include "ui/windows/utilities/window_utils.hpp"

#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

void WindowUtils::SetParent(RectTransform& transform, RectTransform* parent) {
    const TransformData data = GetTransformData(transform);
    // `Keep::World` may rewrite the local values to hold the world placement, hence the copy: a
    // local position of (10, 0) is written back as (10, 0).
    transform.Object().SetParent(parent ? &parent->Object() : nullptr, Keep::World);
    SetTransformData(transform, data);
}

TransformData WindowUtils::GetTransformData(const RectTransform& transform) {
    return {
        .position = transform.LocalPosition(),
        .rotation = transform.LocalEulerAngles(),
        .scale = transform.LocalScale(),
        .sizeDelta = transform.SizeDelta(),
        .anchorMin = transform.AnchorMin(),
        .anchorMax = transform.AnchorMax(),
        .pivot = transform.Pivot(),
    };
}

void WindowUtils::SetTransformData(RectTransform& transform, const TransformData& data) {
    transform.SetLocalPosition(data.position);
    transform.SetLocalEulerAngles(data.rotation);
    transform.SetLocalScale(data.scale);
    transform.SetSizeDelta(data.sizeDelta);
    transform.SetPivot(data.pivot);
    transform.SetAnchors(data.anchorMin, data.anchorMax);
}

}  // namespace jigsaw::inline ui
