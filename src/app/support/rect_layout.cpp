#include "app/support/rect_layout.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline app {
namespace {

/// The anchors of a preset; nothing for a value that is none.
std::optional<Rect> AnchorsOf(RectAnchorPreset preset) {
    using enum RectAnchorPreset;
    using At = AnchorPoints;
    switch (preset) {
        case TopStretch: return Rect::FromMinMax(At::TopLeft, At::TopRight);
        case BottomStretch: return Rect::FromMinMax(At::BottomLeft, At::BottomRight);
        case LeftStretch: return Rect::FromMinMax(At::BottomLeft, At::TopLeft);
        case RightStretch: return Rect::FromMinMax(At::BottomRight, At::TopRight);
        case Center: return Rect::FromMinMax(At::Center, At::Center);
        case LeftAlign: return Rect::FromMinMax(At::LeftCenter, At::LeftCenter);
        case RightAlign: return Rect::FromMinMax(At::RightCenter, At::RightCenter);
        case Stretch: return Rect::FromMinMax(At::BottomLeft, At::TopRight);
    }
    return std::nullopt;
}

}  // namespace

void ApplyAnchorPreset(RectTransform& rect, RectAnchorPreset preset) {
    const std::optional<Rect> anchors = AnchorsOf(preset);
    if (!anchors) return;

    const Vector2 keptSize = rect.Size() * (Vector2::One - anchors->Size());
    Placement placement = rect.GetPlacement();
    placement.anchorMin = anchors->Min();
    placement.anchorMax = anchors->Max();
    placement.anchoredPosition = keptSize * (placement.pivot - anchors->Center());
    if (anchors->Size() != Vector2::Zero) placement.sizeDelta = keptSize;
    if (preset == RectAnchorPreset::LeftAlign || preset == RectAnchorPreset::RightAlign) {
        placement.anchoredPosition.y = 0;
    }
    rect.SetPlacement(placement);
}

void ApplyPivotPreset(RectTransform& rect, RectAnchorPreset preset) {
    if (const auto anchors = AnchorsOf(preset)) rect.SetPivot(anchors->Center());
}

void ApplyZeroOffset(RectTransform& rect) {
    rect.SetOffsets({}, {});
}

void SetSiblingAfter(const RectTransform& rect, RectTransform& after) {
    const int index = rect.Object().SiblingIndex();
    if (after.Object().SiblingIndex() <= index) after.Object().SetSiblingIndex(index);
}

Vector2 SwitchToRectLayout(const RectTransform& from, const RectTransform& to, const Camera* camera) {
    return to.AnchoredPosition() +
           ScreenPointToLocalPoint(to, WorldToScreenPoint(camera, from.WorldPosition()), nullptr);
}

Rect GetScreenRect(const RectTransform& rect, const Camera* camera) {
    return rect.LocalRect().Moved(WorldToScreenPoint(camera, rect.WorldPosition()));
}

Rect GetRelativeRect(const RectTransform& rect, const RectTransform& relative, const Camera* camera) {
    return rect.LocalRect().Moved(SwitchToRectLayout(rect, relative, camera));
}

bool IsContainRectLayoutPosition(const RectTransform& rect, const RectTransform& other,
                                 const Camera* camera) {
    return GetScreenRect(rect, camera).Contains(WorldToScreenPoint(camera, other.WorldPosition()));
}

Rect GetWorldRect(const RectTransform& rect) {
    const Rect local = rect.LocalRect();
    return Rect::FromMinMax(rect.TransformPoint(local.Min()), rect.TransformPoint(local.Max()));
}

bool ContainsRect(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.XMax() <= outer.XMax() &&
           inner.YMax() <= outer.YMax();
}

std::optional<Rect> TryGetIntersection(const Rect& a, const Rect& b) {
    return a.Overlaps(b) ? std::optional(Intersection(a, b)) : std::nullopt;
}

}  // namespace jigsaw::inline app
