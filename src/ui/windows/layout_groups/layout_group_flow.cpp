/*
 * Walks the children row by row, once to measure the height and again to place the rows, while the
 * derived class decides what a row holds and how it is laid out. Vertical measuring stores the
 * total height, and placing aligns the rows by that stored value, so it has to be measured before
 * the rows can stand right.
 */
#include "ui/windows/layout_groups/layout_group_flow.hpp"

#include <algorithm>

namespace jigsaw::inline ui {

float LayoutGroupFlow::ForEachRow(auto visit) const {
    if (!HasCells()) return 0;
    std::span<RectTransform* const> remaining = LayoutChildren();
    float offset = 0;
    while (true) {
        // A row without children would leave the remainder as it was and the loop would never end.
        // A group with no children still asks for one row, from an empty span.
        const Row row = TakeRow(remaining);
        visit(row, offset);
        const std::size_t left = remaining.size() - row.children.size();
        if (left == 0) return offset + row.height + padding.Total(Axis::Vertical);
        remaining = IsLowerAlign() ? remaining.first(left) : remaining.last(left);
        offset += row.height + RowSpacing();
    }
}

void LayoutGroupFlow::CalculateLayoutInputHorizontal() {
    SetLayoutInput(Axis::Horizontal,
                   {.min = GetGreatestMinimumChildWidth() + padding.Total(Axis::Horizontal)});
}

void LayoutGroupFlow::CalculateLayoutInputVertical() {
    _layoutHeight = ForEachRow([](const Row&, float) {});
    SetLayoutInput(Axis::Vertical, {.min = _layoutHeight, .preferred = _layoutHeight});
}

void LayoutGroupFlow::SetLayout(Axis axis) {
    const float rowsHeight = _layoutHeight - padding.Total(Axis::Vertical);
    const float top = StartOffset(Axis::Vertical, rowsHeight);
    ForEachRow([&](const Row& row, float offset) {
        // Offsets count up from the bottom here: two rows of 20 with a gap of 5 make 45, so the
        // first, at offset 0, lies 25 from the top and the second at 0.
        LayoutRow(row, top + (IsLowerAlign() ? rowsHeight - offset - row.height : offset), axis);
    });
}

float LayoutGroupFlow::GetGreatestMinimumChildWidth() const {
    float width = 0;
    for (const RectTransform* child : LayoutChildren()) {
        width = std::max(width, MeasureLayout(*child, Axis::Horizontal).min);
    }
    return width;
}

RectTransform& LayoutGroupFlow::NextToFill(std::span<RectTransform* const> remaining,
                                           std::size_t taken) const {
    // Needs fewer taken than remain. With 5 remaining and 1 taken it gives index 3 for a lower
    // alignment, otherwise 1.
    return *remaining[IsLowerAlign() ? remaining.size() - 1 - taken : taken];
}

std::span<RectTransform* const> LayoutGroupFlow::Filled(std::span<RectTransform* const> remaining,
                                                        std::size_t count) const {
    return IsLowerAlign() ? remaining.last(count) : remaining.first(count);
}

}  // namespace jigsaw::inline ui
