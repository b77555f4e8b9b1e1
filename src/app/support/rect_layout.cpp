/*
 * Places interface rectangles against their parents and carries their positions between local,
 * screen and world space. The presets work out new offsets from the current size and pivot. The
 * conversions go through the screen point of the pivot, and the corner queries go through the
 * shared buffer.
 */
#include "app/support/rect_layout.hpp"

#include <algorithm>

#include "engine/scene/camera.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline app {
namespace {

/// Where the pivot lies in the rectangle's own space.
Vector2 PivotOffset(const RectTransform& rect) {
    // A local x of -50 with a width of 100 and a pivot x of 0.5 gives 0.
    const Rect local = rect.LocalRect();
    return {local.x + local.width * rect.Pivot().x, local.y + local.height * rect.Pivot().y};
}

}  // namespace

void ExtensionsRectLayout::ApplyAnchorPreset(RectTransform& rect, RectAnchorPreset preset) {
    const float w = rect.Size().x;
    const float h = rect.Size().y;
    // The offsets below hold for the pivot as it is now; one set afterwards is not taken into
    // account.
    const float px = rect.Pivot().x;
    const float py = rect.Pivot().y;
    // Starts from the present placement, so what a case does not set is kept, such as sizeDelta in
    // Center, LeftAlign and RightAlign.
    Placement placement = rect.GetPlacement();
    using enum RectAnchorPreset;
    switch (preset) {
        case TopStretch:
            // The anchors span the parent's whole width, so a width delta of 0 makes the rectangle
            // as wide as the parent, while h keeps its height.
            placement.sizeDelta = {0, h};
            placement.anchorMin = {0, 1};
            placement.anchorMax = {1, 1};
            // The pivot goes below the parent's top edge by the part of the height above it: a
            // height of 40 with a pivot y of 0.75 gives -10, and the top edges meet.
            placement.anchoredPosition = {0, -h * (1 - py)};
            break;
        case BottomStretch:
            placement.sizeDelta = {0, h};
            placement.anchorMin = {0, 0};
            placement.anchorMax = {1, 0};
            placement.anchoredPosition = {0, h * py};
            break;
        case LeftStretch:
            placement.sizeDelta = {w, 0};
            placement.anchorMin = {0, 0};
            placement.anchorMax = {0, 1};
            placement.anchoredPosition = {w * px, 0};
            break;
        case RightStretch:
            placement.sizeDelta = {w, 0};
            placement.anchorMin = {1, 0};
            placement.anchorMax = {1, 1};
            // Negative because the pivot lies left of the parent's right edge: a width of 100 with
            // a pivot x of 0.2 gives -80.
            placement.anchoredPosition = {-w * (1 - px), 0};
            break;
        case Center:
            placement.anchorMin = placement.anchorMax = {0.5f, 0.5f};
            // Makes up for a pivot off the middle: a width of 100 with a pivot x of 0 gives -50,
            // so the rectangle itself is centred and not its pivot.
            placement.anchoredPosition = {(px - 0.5f) * w, (py - 0.5f) * h};
            break;
        case LeftAlign:
            placement.anchorMin = placement.anchorMax = {0, 0.5f};
            placement.anchoredPosition = {w * px, 0};
            break;
        case RightAlign:
            placement.anchorMin = placement.anchorMax = {1, 0.5f};
            placement.anchoredPosition = {-w * (1 - px), 0};
            break;
        case Stretch:
            placement.sizeDelta = {0, 0};
            placement.anchorMin = {0, 0};
            placement.anchorMax = {1, 1};
            placement.anchoredPosition = {0, 0};
            break;
        default: return;
    }
    rect.SetPlacement(placement);
}

void ExtensionsRectLayout::ApplyPivotPreset(RectTransform& rect, RectAnchorPreset preset) {
    using enum RectAnchorPreset;
    switch (preset) {
        case TopStretch: return rect.SetPivot(CenterTop);
        case BottomStretch: return rect.SetPivot(CenterBottom);
        case LeftStretch:
        case LeftAlign: return rect.SetPivot(LeftCenter);
        case RightStretch:
        case RightAlign: return rect.SetPivot(RightCenter);
        case Center:
        // The constant must be qualified, because the using enum above makes plain Center mean the
        // preset.
        case Stretch: return rect.SetPivot(ExtensionsRectLayout::Center);
    }
}

void ExtensionsRectLayout::ApplyZeroOffset(RectTransform& rect) {
    rect.SetOffsetMax({});
    rect.SetOffsetMin({});
}

void ExtensionsRectLayout::SetSiblingAfter(const RectTransform& rect, RectTransform& after) {
    const int index = rect.Object().SiblingIndex();
    // Taking over the index of rect is enough: with after at 1 and rect at 3, removing after
    // shifts rect to 2, and after lands at 3 behind it.
    if (after.Object().SiblingIndex() <= index) after.Object().SetSiblingIndex(index);
}

Vector2 ExtensionsRectLayout::SwitchToRectLayout(const RectTransform& from, const RectTransform& to,
                                                 const Camera* camera) {
    const Vector2 screen = WorldToScreenPoint(camera, from.WorldPosition()) + PivotOffset(from);
    // The null camera is for the canvas of the target, which is an overlay; the camera passed in
    // serves only the source.
    const Vector2 local = ScreenPointToLocalPoint(to, screen, nullptr);
    // The local point less the pivot's own offset is how far the pivot has to move. With an
    // anchored x of 10, a local x of 30 and an offset of 0, the result is 40.
    return to.AnchoredPosition() + local - PivotOffset(to);
}

Rect ExtensionsRectLayout::GetScreenRect(const RectTransform& rect, const Camera* camera) {
    return rect.LocalRect().Moved(WorldToScreenPoint(camera, rect.WorldPosition()));
}

Rect ExtensionsRectLayout::GetRelativeRect(const RectTransform& rect, const RectTransform& relative,
                                           const Camera* camera) {
    return rect.LocalRect().Moved(SwitchToRectLayout(rect, relative, camera));
}

bool ExtensionsRectLayout::IsContainRectLayoutPosition(const RectTransform& rect, const RectTransform& other,
                                                       const Camera* camera) {
    return GetScreenRect(rect, camera).Contains(WorldToScreenPoint(camera, other.WorldPosition()));
}

Rect ExtensionsRectLayout::GetWorldRect(const RectTransform& rect) {
    boundBuffer = rect.WorldCorners();
    // The result is a copy, so a later query that overwrites the buffer does not change it.
    return Rect::FromMinMax(boundBuffer[0], boundBuffer[2]);
}

Rect ExtensionsRectLayout::GetLocalRect(const RectTransform& rect) {
    boundBuffer = rect.LocalCorners();
    return Rect::FromMinMax(boundBuffer[0], boundBuffer[2]);
}

bool ExtensionsRectLayout::Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.XMax() <= outer.XMax() &&
           inner.YMax() <= outer.YMax();
}

bool ExtensionsRectLayout::TryGetIntersection(const Rect& r1, const Rect& r2, Rect& intersection) {
    // Written before r1 and r2 are read, so it must not be the same object as either.
    intersection = Rect{0, 0, 0, 0};
    // Strict comparisons leave out touching edges: for spans 0 to 10 and 10 to 20, 10 < 10 fails.
    if (!(r2.x < r1.XMax() && r1.x < r2.XMax() && r2.y < r1.YMax() && r1.y < r2.YMax())) return false;
    const float x = std::max(r1.x, r2.x);
    const float y = std::max(r1.y, r2.y);
    // Spans 0 to 10 and 6 to 14 give x 6 and width 4. The clamp matters for negative sizes: x 5
    // with width -2 against 0 to 10 passes the test above, but would give a width of -2.
    intersection = Rect{x, y, std::max(0.f, std::min(r1.XMax(), r2.XMax()) - x),
                        std::max(0.f, std::min(r1.YMax(), r2.YMax()) - y)};
    return true;
}

std::string ExtensionsRectLayout::GetScenePath(const SceneObject& object) {
    std::string path = "/" + object.Name();
    // Climbs from the object to its root, so each name goes in front of what is already there.
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent()) {
        path.insert(0, "/" + parent->Name());
    }
    return path;
}

}  // namespace jigsaw::inline app
