/*
 * Measures the children of an object and places them in a line or a grid. On one axis at a time,
 * the measuring pass turns the children's needs into the group's own, kept through SetLayoutInput
 * for a group further up, and the placing pass writes positions and sizes into the children's
 * placements. Placing starts from the group's current size, so a parent has to be placed before
 * its children. The passes share the list that LayoutChildren returns.
 */
#include "engine/scene/layout_group.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/fitters.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {
namespace {

bool IgnoresLayout(const SceneObject& object) {
    const auto* element = object.GetComponent<LayoutElement>();
    return element && element->Enabled() && element->IgnoreLayout();
}

bool HasOwnSize(const RectTransform& rect, Axis axis) {
    if (Along(rect.OwnSize(), axis) > 0) return true;
    const auto* fitter = rect.Object().GetComponent<ContentSizeFitter>();
    return fitter && fitter->Enabled() && fitter->Fit(axis) != FitMode::Unconstrained;
}

/// The length of `count` cells with gaps between them.
float Extent(int count, float cell, float gap) {
    // Every cell brings a gap and the last gap is taken off: 3 cells of 100 with gaps of 10 make 3
    // * 110 - 10 = 320. A cell of 0 gives the gaps alone, here 20. Without the test, no cells
    // would come to minus one gap.
    return count > 0 ? static_cast<float>(count) * (cell + gap) - gap : 0;
}

}  // namespace

JIGSAW_TYPE(HorizontalLayoutGroup);
JIGSAW_TYPE(VerticalLayoutGroup);
JIGSAW_TYPE(GridLayoutGroup);

float AlignmentShare(LayoutAlignment alignment, Axis axis) {
    // Relies on the order of LayoutAlignment, rows of three from the top. MiddleRight is 5, so 5 %
    // 3 = 2 gives 1 across and 5 / 3 = 1 gives 0.5 down.
    const int index = static_cast<int>(alignment);
    return static_cast<float>(axis == Axis::Horizontal ? index % 3 : index / 3) / 2;
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields("padding", &LayoutGroup::padding);
    fields("childAlignment", &LayoutGroup::childAlignment);
}

LayoutGroup* LayoutGroup::Managing(const SceneObject& object) {
    Component* group = object.Parent() ? object.Parent()->WithRole(ComponentRole::LayoutGroup) : nullptr;
    // The cast holds as long as nothing but a LayoutGroup passes this role to Component.
    return group && group->Enabled() && !IgnoresLayout(object) ? static_cast<LayoutGroup*>(group) : nullptr;
}

std::vector<RectTransform*> LayoutGroup::FindLayoutChildren() const {
    std::vector<RectTransform*> children;
    CollectChildren(children);
    return children;
}

float LayoutGroup::GetGreatestMinimumChildWidth() const {
    float width = 0;
    for (const RectTransform* child : LayoutChildren()) {
        width = std::max(width, MeasureLayout(*child, Axis::Horizontal).min);
    }
    return width;
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& children) const {
    children.clear();
    for (SceneObject* child : Object().Children()) {
        if (child->ActiveSelf() && !IgnoresLayout(*child)) children.push_back(&child->Transform());
    }
}

// Both anchors go to the left or top edge, so the anchor span is 0 and the size delta is the size
// itself. The other axis keeps its values.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) {
    Placement placement = child.GetPlacement();
    if (axis == Axis::Horizontal) {
        placement.anchorMin.x = placement.anchorMax.x = 0;
        placement.sizeDelta.x = size;
        placement.anchoredPosition.x = position + size * placement.pivot.x;
    } else {
        placement.anchorMin.y = placement.anchorMax.y = 1;
        placement.sizeDelta.y = size;
        // y points up while position counts down from the top. With position 10, size 40 and a
        // pivot of 0.5, the pivot lies at -10 - 20 = -30.
        placement.anchoredPosition.y = -position - size * (1 - placement.pivot.y);
    }
    child.SetPlacement(placement);
}

float LayoutGroup::StartOffset(Axis axis, float contentSize) const {
    // Negative when the content is too large. Centred content of 140 in a group of 100 without
    // padding starts at -20 and spills over at both ends.
    const float spare = Along(Transform().Size(), axis) - padding.Total(axis) - contentSize;
    return padding.Start(axis) + spare * AlignmentShare(childAlignment, axis);
}

void LinearLayoutGroup::Describe(Fields<LinearLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
    fields("spacing", &LinearLayoutGroup::spacing);
    fields("reverse", &LinearLayoutGroup::reverse);
    fields("controlWidth", &LinearLayoutGroup::controlWidth);
    fields("controlHeight", &LinearLayoutGroup::controlHeight);
    fields("expandWidth", &LinearLayoutGroup::expandWidth);
    fields("expandHeight", &LinearLayoutGroup::expandHeight);
}

LayoutSize LinearLayoutGroup::MeasureChild(const RectTransform& child, Axis axis) const {
    if (!ControlsChildSize(axis)) {
        // Minimum and preferred size are equal and nothing is flexible, so PlaceAlong and
        // PlaceAcross both leave the child at the size it has.
        const float size = Along(child.Size(), axis);
        return {size, size, 0};
    }
    LayoutSize size = MeasureLayout(child, axis);
    const bool expand = axis == Axis::Horizontal ? expandWidth : expandHeight;
    if (expand && size.flexible == 0 && !HasOwnSize(child, axis)) size.flexible = 1;
    return size;
}

void LinearLayoutGroup::Calculate(Axis axis) {
    float min = 0;
    float preferred = 0;
    for (const RectTransform* child : LayoutChildren()) {
        const LayoutSize size = MeasureChild(*child, axis);
        min = axis == _line ? min + size.min : std::max(min, size.min);
        preferred = axis == _line ? preferred + size.preferred : std::max(preferred, size.preferred);
    }
    const int count = static_cast<int>(LayoutChildren().size());
    const float fixed = padding.Total(axis) + (axis == _line ? Extent(count, 0, spacing) : 0);
    SetLayoutInput(axis, {.min = min + fixed, .preferred = preferred + fixed});
}

void LinearLayoutGroup::Place(Axis axis) {
    axis == _line ? PlaceAlong() : PlaceAcross(axis);
}

void LinearLayoutGroup::PlaceAlong() {
    const int count = static_cast<int>(LayoutChildren().size());
    std::vector<LayoutSize> sizes;
    LayoutSize total{0, 0, 0};
    for (const RectTransform* child : LayoutChildren()) {
        const LayoutSize size = sizes.emplace_back(MeasureChild(*child, _line));
        total = {total.min + size.min, total.preferred + size.preferred, total.flexible + size.flexible};
    }

    const float gaps = Extent(count, 0, spacing);
    const float room = Along(Transform().Size(), _line) - padding.Total(_line) - gaps;
    const float spare = std::max(room - total.preferred, 0.f);
    // Shares count relative to their total: a spare 100 with shares 1 and 3 gives 25 a share, so
    // 25 and 75.
    const float perShare = total.flexible > 0 ? spare / total.flexible : 0;
    // Between the two totals, all children go the same part of the way. Minimums of 50 and 50,
    // preferred sizes of 100 and 200 and a room of 200 give 0.5, so sizes of 75 and 125.
    const float towardsPreferred = InverseLerp(total.min, total.preferred, room);

    // What overflows does so at the far end, whatever the alignment.
    float position = padding.Start(_line);
    // Flexible children use up the spare room, so alignment has something to move only without
    // them.
    if (total.flexible == 0) position += spare * AlignmentShare(childAlignment, _line);
    for (int i = 0; i < count; ++i) {
        const int index = reverse ? count - 1 - i : i;
        const LayoutSize& needs = sizes[index];
        const float size = Lerp(needs.min, needs.preferred, towardsPreferred) + needs.flexible * perShare;
        SetChildAlongAxis(*LayoutChildren()[index], _line, position, size);
        position += size + spacing;
    }
}

void LinearLayoutGroup::PlaceAcross(Axis axis) {
    const float room = Along(Transform().Size(), axis) - padding.Total(axis);
    for (RectTransform* child : LayoutChildren()) {
        const LayoutSize needs = MeasureChild(*child, axis);
        // In a room of 200, a child that prefers 80 gets 80, a flexible one 200, and one with a
        // minimum of 250 gets 250 and overflows.
        const float size = Clamp(room, needs.min, needs.flexible > 0 ? Infinity : needs.preferred);
        SetChildAlongAxis(*child, axis, StartOffset(axis, size), size);
    }
}

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
    fields("cellSize", &GridLayoutGroup::cellSize);
    fields("spacing", &GridLayoutGroup::spacing);
    fields("columns", &GridLayoutGroup::columns);
    fields("fillWidth", &GridLayoutGroup::fillWidth);
}

GridLayoutGroup::Cells GridLayoutGroup::FitCells() const {
    constexpr float RoundingSlack = 0.001f;
    const float room = Transform().Width() - padding.Total(Axis::Horizontal);
    // The last cell needs no gap after it, so one is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The slack keeps a rounding error from losing that third
    // column, and the divisor of at least 1 rules out a division by zero.
    const int fitting =
        FloorToInt((room + spacing.x + RoundingSlack) / std::max(cellSize.x + spacing.x, 1.f));

    Cells cells{.columns = columns > 0 ? columns : std::max(fitting, 1), .rows = 0, .size = cellSize};
    cells.rows = CeilToInt(static_cast<double>(LayoutChildren().size()) / cells.columns);
    if (fillWidth && cellSize.x > 0) {
        // Three columns in a room of 380 with gaps of 10 get 360 / 3 = 120 each, so cells of 100
        // by 50 become 120 by 60.
        const float width = (room - Extent(cells.columns, 0, spacing.x)) / static_cast<float>(cells.columns);
        cells.size *= std::max(width, 0.f) / cellSize.x;
    }
    return cells;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const auto widthOf = [this](int count) {
        return Extent(count, cellSize.x, spacing.x) + padding.Total(Axis::Horizontal);
    };
    const int preferredColumns = columns > 0 ? columns : static_cast<int>(LayoutChildren().size());
    // Cells that scale can shrink to nothing, so the minimum is then the padding alone; otherwise
    // it is the fixed columns, or one.
    SetLayoutInput(Axis::Horizontal, {.min = widthOf(fillWidth ? 0 : std::max(columns, 1)),
                                      .preferred = widthOf(preferredColumns)});
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    // Needs the final width, which decides the number of rows and, with fillWidth, the height of a
    // cell.
    const Cells cells = FitCells();
    const float height = Extent(cells.rows, cells.size.y, spacing.y) + padding.Total(Axis::Vertical);
    SetLayoutInput(Axis::Vertical, {.min = height, .preferred = height});
}

void GridLayoutGroup::Place(Axis axis) {
    const Cells cells = FitCells();
    const int count = static_cast<int>(LayoutChildren().size());
    const bool horizontal = axis == Axis::Horizontal;
    const float size = Along(cells.size, axis);
    const float gap = Along(spacing, axis);
    // With fewer children than columns, the cells in use are aligned, not the whole row. A short
    // last row under full ones starts where they do.
    const float start =
        StartOffset(axis, Extent(horizontal ? std::min(cells.columns, count) : cells.rows, size, gap));
    for (int i = 0; i < count; ++i) {
        const int cell = horizontal ? i % cells.columns : i / cells.columns;
        SetChildAlongAxis(*LayoutChildren()[i], axis, start + static_cast<float>(cell) * (size + gap), size);
    }
}

}  // namespace jigsaw::inline engine
