/*
 * Wraps children into rows by their preferred widths. SetLayout does the wrapping for both
 * measuring and placing, so the two agree on the breaks; it collects a row in _rowList and, when
 * placing, hands it to LayoutRow before clearing it. The vertical measuring pass stores the total
 * height, which a middle alignment needs when the rows are placed later.
 */
#include "ui/windows/layout_groups/layout_group_flow_flexible.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/layout.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(LayoutGroupFlowFlexible);

void LayoutGroupFlowFlexible::Describe(Fields<LayoutGroupFlowFlexible>& fields) {
    fields.Base<LayoutGroup>();
    fields("Spacing", &LayoutGroupFlowFlexible::Spacing);
    fields("ChildForceExpandWidth", &LayoutGroupFlowFlexible::ChildForceExpandWidth);
    fields("ChildForceExpandHeight", &LayoutGroupFlowFlexible::ChildForceExpandHeight);
}

void LayoutGroupFlowFlexible::CalculateLayoutInputHorizontal() {
    SetLayoutInput(Axis::Horizontal,
                   {.min = GetGreatestMinimumChildWidth() + padding.Total(Axis::Horizontal)});
}

void LayoutGroupFlowFlexible::CalculateLayoutInputVertical() {
    _layoutHeight = SetLayout(Transform().Width(), Axis::Vertical, true);
}

float LayoutGroupFlowFlexible::SetLayout(float, Axis axis, bool layoutInput) {
    const float groupHeight = Transform().Height();
    const float workingWidth = Transform().Width() - padding.Total(Axis::Horizontal);
    const std::vector<RectTransform*>& children = LayoutChildren();
    const std::size_t count = children.size();
    // Distance from the edge that the rows start at, which is the bottom one for a lower
    // alignment; the opposite padding is added at the end.
    float y = IsLowerAlign() ? padding.bottom : padding.top;
    float rowWidth = 0;
    float rowHeight = 0;
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& child = *children[IsLowerAlign() ? count - 1 - i : i];
        const LayoutSize width = MeasureLayout(child, Axis::Horizontal);
        const float preferredWidth = width.flexible > 0 ? workingWidth : width.preferred;
        // A child wider than the group is cut to the inner width, so the first child of a row
        // always fits and no empty row is closed.
        const float childWidth = std::min(preferredWidth, workingWidth);
        // The row's width already holds a gap after each child: with a spacing of 5, two children
        // of 40 need 45 + 40 = 85 and still share a row 85 wide.
        if (rowWidth + childWidth > workingWidth) {
            // A full row is placed without the gap after its last child.
            if (!layoutInput)
                LayoutRow(_rowList, rowWidth - Spacing, rowHeight, workingWidth, padding.left,
                          CalculateRowVerticalOffset(groupHeight, y, rowHeight), axis);
            _rowList.clear();
            y += rowHeight + Spacing;
            rowWidth = 0;
            rowHeight = 0;
        }
        _rowList.push_back(&child);
        rowWidth += childWidth + Spacing;
        rowHeight = std::max(rowHeight, MeasureLayout(child, Axis::Vertical).preferred);
    }
    // The last row is aligned with the gap after its last child.
    if (!layoutInput)
        LayoutRow(_rowList, rowWidth, rowHeight, workingWidth, padding.left,
                  CalculateRowVerticalOffset(groupHeight, y, rowHeight), axis);
    _rowList.clear();
    // With 10 of padding above and below, two rows of 20 and a spacing of 5, y has gone from 10 to
    // 35 and the total is 35 + 20 + 10 = 65.
    const float total = y + rowHeight + (IsLowerAlign() ? padding.top : padding.bottom);
    if (axis == Axis::Vertical && layoutInput)
        SetLayoutInput(Axis::Vertical, {.min = total, .preferred = total});
    return total;
}

void LayoutGroupFlowFlexible::LayoutRow(const std::vector<RectTransform*>&, float rowWidth, float rowHeight,
                                        float maxWidth, float xOffset, float yOffset, Axis axis) {
    float x = xOffset;
    float extra = 0;
    if (ChildForceExpandWidth) {
        // Expanding leaves no free width to align, so it comes before the alignments. In a full
        // row 100 wide, children of 30 and 40 with a gap of 5 take 75, and each grows by 12.5.
        extra = (maxWidth - rowWidth) / static_cast<float>(_rowList.size());
    } else if (IsCenterAlign()) {
        x += (maxWidth - rowWidth) / 2;
    } else if (IsRightAlign()) {
        x += maxWidth - rowWidth;
    }
    const std::size_t count = _rowList.size();
    for (std::size_t j = 0; j < count; ++j) {
        // A row filled backwards is placed in the children's own order.
        RectTransform& child = *_rowList[IsLowerAlign() ? count - 1 - j : j];
        const LayoutSize width = MeasureLayout(child, Axis::Horizontal);
        // A flexible child was counted at the whole inner width, so it takes the row's width. The
        // limit cuts off the gap that the last row's width carries: 105 becomes 100 with a spacing
        // of 5.
        const float childWidth = std::min(width.flexible > 0 ? rowWidth : width.preferred + extra, maxWidth);
        const float childHeight =
            ChildForceExpandHeight ? rowHeight : MeasureLayout(child, Axis::Vertical).preferred;
        float childY = yOffset;
        if (IsMiddleAlign()) childY += (rowHeight - childHeight) / 2;
        if (IsLowerAlign()) childY += rowHeight - childHeight;
        // One pass writes one axis only, though x is carried along in both.
        if (axis == Axis::Horizontal) {
            SetChildAlongAxis(child, axis, x, childWidth);
        } else {
            SetChildAlongAxis(child, axis, childY, childHeight);
        }
        x += childWidth + Spacing;
    }
}

float LayoutGroupFlowFlexible::CalculateRowVerticalOffset(float groupHeight, float yOffset,
                                                          float currentRowHeight) const {
    // Turns a distance from the bottom into one from the top: in a group 100 high, a row of 20
    // that starts 10 from the bottom lies at 70.
    if (IsLowerAlign()) return groupHeight - yOffset - currentRowHeight;
    // Moves the rows down by half the spare height: rows of 60 in a group of 100 move by 20. The
    // stored height includes the padding, as yOffset does.
    if (IsMiddleAlign()) return yOffset + groupHeight / 2 - _layoutHeight / 2;
    return yOffset;
}

}  // namespace jigsaw::inline ui
