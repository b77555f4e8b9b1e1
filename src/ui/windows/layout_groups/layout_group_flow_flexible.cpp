#include "ui/windows/layout_groups/layout_group_flow_flexible.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(LayoutGroupFlowFlexible);

void LayoutGroupFlowFlexible::Describe(Fields<LayoutGroupFlowFlexible>& fields) {
    fields.Base<LayoutGroup>();
    fields("Spacing", &LayoutGroupFlowFlexible::Spacing);
    fields("ChildForceExpandWidth", &LayoutGroupFlowFlexible::ChildForceExpandWidth);
    fields("ChildForceExpandHeight", &LayoutGroupFlowFlexible::ChildForceExpandHeight);
}

LayoutGroupFlow::Row LayoutGroupFlowFlexible::TakeRow(std::span<RectTransform* const> remaining) const {
    const float room = InnerWidth();
    Row row;
    std::size_t count = 0;
    for (; count < remaining.size(); ++count) {
        const RectTransform& child = NextToFill(remaining, count);
        const LayoutSize needs = MeasureLayout(child, Axis::Horizontal);
        const float width = needs.flexible > 0 ? room : std::min(needs.preferred, room);
        if (count > 0 && row.width + width > room) {
            // Only a full row drops the gap after its last child; the last row is aligned with it.
            row.width -= Spacing;
            break;
        }
        row.width += width + Spacing;
        row.height = std::max(row.height, MeasureLayout(child, Axis::Vertical).preferred);
    }
    row.children = Filled(remaining, count);
    return row;
}

void LayoutGroupFlowFlexible::LayoutRow(const Row& row, float top, Axis axis) const {
    if (axis == Axis::Vertical) {
        for (RectTransform* child : row.children) {
            const float height = ChildForceExpandHeight ? row.height : MeasureLayout(*child, axis).preferred;
            SetChildAlongAxis(*child, axis,
                              top + (row.height - height) * AlignmentShare(childAlignment, axis), height);
        }
        return;
    }
    const float spare = InnerWidth() - row.width;
    float x = ChildForceExpandWidth ? padding.left : StartOffset(axis, row.width);
    for (RectTransform* child : row.children) {
        const LayoutSize needs = MeasureLayout(*child, axis);
        const float extra = ChildForceExpandWidth ? spare / static_cast<float>(row.children.size()) : 0;
        const float width = std::min(needs.flexible > 0 ? row.width : needs.preferred + extra, InnerWidth());
        SetChildAlongAxis(*child, axis, x, width);
        x += width + Spacing;
    }
}

}  // namespace jigsaw::inline ui
