/*
 * Two controllers that resize their own rectangle during the layout passes, one to what the
 * object's layout elements ask for, the other to a ratio of width to height. The setters store a
 * value and mark the layout dirty; the size changes only when a pass reaches `Apply`. A change of
 * the rectangle marks it again, so a result that shifts other sizes is worked out anew.
 */
#include "engine/scene/fitters.hpp"

#include <cmath>

#include "engine/reflect/fields.hpp"
#include "engine/scene/layout_group.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(ContentSizeFitter);
JIGSAW_TYPE(AspectRatioFitter);

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields("horizontalFit", &ContentSizeFitter::_horizontalFit);
    fields("verticalFit", &ContentSizeFitter::_verticalFit);
}

void ContentSizeFitter::SetFit(Axis axis, FitMode mode) {
    (axis == Axis::Horizontal ? _horizontalFit : _verticalFit) = mode;
    MarkLayoutDirty(Transform());
}

void ContentSizeFitter::Apply(Axis axis) {
    if (Fit(axis) == FitMode::Unconstrained) return;
    // A group that controls this axis has the last word, or the two would overwrite each other's
    // size.
    const LayoutGroup* group = LayoutGroup::Managing(Object());
    if (group && group->ControlsChildSize(axis)) return;
    const LayoutSize needs = MeasureLayout(Transform(), axis);
    Transform().SetSize(axis, Fit(axis) == FitMode::MinSize ? needs.min : needs.preferred);
}

void AspectRatioFitter::Describe(Fields<AspectRatioFitter>& fields) {
    fields("aspectMode", &AspectRatioFitter::_aspectMode);
    fields("aspectRatio", &AspectRatioFitter::_aspectRatio);
}

void AspectRatioFitter::SetMode(AspectMode mode) {
    _aspectMode = mode;
    MarkLayoutDirty(Transform());
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    _aspectRatio = ratio;
    MarkLayoutDirty(Transform());
}

bool AspectRatioFitter::HasShape() const {
    return _aspectRatio > 0 && std::isfinite(_aspectRatio);
}

// Tells a surrounding group the side that follows from the other one. A size of -1 is no bid, as
// `MeasureLayout` drops negative values. The height can rely on the width, which is set earlier in
// the same rebuild; the width has to use the height as it stood before.
LayoutSize AspectRatioFitter::Measure(Axis axis) {
    float size = -1;
    if (HasShape() && _aspectMode == AspectMode::WidthControlsHeight && axis == Axis::Vertical) {
        size = Transform().Width() / _aspectRatio;
    } else if (HasShape() && _aspectMode == AspectMode::HeightControlsWidth && axis == Axis::Horizontal) {
        size = Transform().Height() * _aspectRatio;
    }
    return {.min = size, .preferred = size};
}

void AspectRatioFitter::Apply() {
    if (!HasShape()) return;
    RectTransform& rect = Transform();
    switch (_aspectMode) {
        case AspectMode::None: break;
        case AspectMode::WidthControlsHeight:
            rect.SetSize(Axis::Vertical, rect.Width() / _aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rect.SetSize(Axis::Horizontal, rect.Height() * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (!rect.Parent()) break;
            const Vector2 room = rect.Parent()->Size();
            // In a parent of 800 by 600 with ratio 2, 800 < 1200 holds. `FitInParent` then goes by
            // the width: the delta is (0, 400 - 600), which gives 800 by 400. `EnvelopeParent`
            // goes by the height: the delta is (1200 - 800, 0), which gives 1200 by 600.
            const bool byWidth = (room.x < room.y * _aspectRatio) == (_aspectMode == AspectMode::FitInParent);
            // Stretched anchors make every change of the parent's size a change of its own.
            Placement placement = rect.GetPlacement();
            placement.anchorMin = placement.anchoredPosition = Vector2::Zero;
            placement.anchorMax = Vector2::One;
            placement.sizeDelta = byWidth ? Vector2{0, room.x / _aspectRatio - room.y}
                                          : Vector2{room.y * _aspectRatio - room.x, 0};
            rect.SetPlacement(placement);
            break;
        }
    }
}

}  // namespace jigsaw::inline engine
