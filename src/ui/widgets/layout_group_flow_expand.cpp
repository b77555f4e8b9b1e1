/*
 * Lays children out in rows of equal columns, where a child may span several columns and a row
 * breaks when the next child no longer fits. The number of columns comes from the first override
 * that fits the device, or else from `countItemsInRow`. `SetLayout` does both jobs: with
 * `layoutInput` it only measures the height, without it the same walk also places the rows along
 * one axis. Measuring must come first, because middle alignment uses the stored `_layoutHeight`.
 */
#include "ui/widgets/layout_group_flow_expand.hpp"

#include <algorithm>
#include <ranges>

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Rounding errors of up to this much break no row.
constexpr float Tolerance = 0.1f;

}  // namespace

JIGSAW_TYPE(LayoutGroupFlowExpand);

void LayoutGroupFlowExpand::Describe(Fields<LayoutGroupFlowExpand>& fields) {
    fields.Base<LayoutGroup>();
    fields("spacingX", &LayoutGroupFlowExpand::spacingX);
    fields("spacingY", &LayoutGroupFlowExpand::spacingY);
    fields("aspectRatioWhBase", &LayoutGroupFlowExpand::aspectRatioWhBase);
    fields("countItemsInRow", &LayoutGroupFlowExpand::countItemsInRow);
    fields("configsOverride", &LayoutGroupFlowExpand::configsOverride);
}

void LayoutGroupFlowExpand::ConfigTargetParams::Describe(Fields<ConfigTargetParams>& fields) {
    fields("target", &ConfigTargetParams::target).Required();
    fields("countItems", &ConfigTargetParams::countItems).Required();
}

void LayoutGroupFlowExpand::CalculateLayoutInputHorizontal() {
    SetLayoutInput(Axis::Horizontal,
                   {.min = GetGreatestMinimumChildWidth() + padding.Total(Axis::Horizontal)});
}

void LayoutGroupFlowExpand::CalculateLayoutInputVertical() {
    // Rows break by the current width, so the width must be settled before this height is
    // measured.
    _layoutHeight = SetLayout(Transform().Width(), Axis::Vertical, true);
}

int LayoutGroupFlowExpand::GetCountItemsInRow() const {
    ConfigTargetParams config;
    return TryGetConfigOverride(config) ? config.countItems : countItemsInRow;
}

bool LayoutGroupFlowExpand::TryGetConfigOverride(ConfigTargetParams& config) const {
    // Without a window system there is no device data to compare, so `countItemsInRow` applies.
    if (!WindowSystem::HasInstance()) return false;
    const auto& targetData = WindowSystem::GetTargetData();
    for (const ConfigTargetParams& candidate : configsOverride) {
        // The first fit wins, so order matters among overlapping targets. `config` stays untouched
        // when none fits.
        if (!candidate.target.IsValid(targetData)) continue;
        config = candidate;
        return true;
    }
    return false;
}

float LayoutGroupFlowExpand::SetLayout(float, Axis axis, bool layoutInput) {
    const int cells = GetCountItemsInRow();
    // Fewer than one column would make the division below meaningless, so the group takes no
    // height and places nothing.
    if (cells < 1) {
        if (layoutInput) SetLayoutInput(Axis::Vertical, {.min = 0, .preferred = 0});
        return 0;
    }
    // With an inner width of 320, `spacingX` 10 and 3 columns, a column is (320 - 20) / 3 = 100
    // wide. The ratio is height per width here: 1.5 makes the cells 150 high.
    const float innerWidth = Transform().Width() - padding.Total(Axis::Horizontal);
    const float widthBase =
        (innerWidth - spacingX * static_cast<float>(cells - 1)) / static_cast<float>(cells);
    const float cellHeight = aspectRatioWhBase * widthBase;
    const bool lower = IsLowerAlign();

    // For lower alignment `y` is counted up from the bottom edge, and `CalculateRowVerticalOffset`
    // turns it into an offset from the top.
    float y = lower ? padding.bottom : padding.top;
    float x = 0;
    _rowList.clear();
    const auto place = [&](RectTransform* child) {
        if (!_rowList.empty()) x += spacingX;
        const float width = GetChildWidth(widthBase, *child);
        // A child too wide for a whole row stays alone in its row rather than after an empty one.
        if (!_rowList.empty() && x + width - innerWidth > Tolerance) {
            if (!layoutInput) LayoutRow(_rowList, padding.left, y, axis, cellHeight, widthBase);
            _rowList.clear();
            y += cellHeight + spacingY;
            x = 0;
        }
        _rowList.push_back(child);
        x += width;
    };
    if (lower) {
        // Walking from the last child fills the bottom row first and leaves the short row on top.
        // Five single cells in 2 columns give, from the bottom, 4 5, then 2 3, then 1.
        for (RectTransform* child : LayoutChildren() | std::views::reverse) place(child);
    } else {
        for (RectTransform* child : LayoutChildren()) place(child);
    }
    // `place` lays out a row only when the next child does not fit, so the last row is still
    // waiting here.
    if (!layoutInput) LayoutRow(_rowList, padding.left, y, axis, cellHeight, widthBase);
    _rowList.clear();

    const float height = y + cellHeight + (lower ? padding.top : padding.bottom);
    if (layoutInput && axis == Axis::Vertical)
        SetLayoutInput(Axis::Vertical, {.min = height, .preferred = height});
    return height;
}

// A child without a flexible width would get a negative one.
float LayoutGroupFlowExpand::GetChildWidth(float widthBase, const RectTransform& child) const {
    const float flexible = MeasureLayout(child, Axis::Horizontal).flexible;
    const float cells = flexible > 0 ? flexible : 1;
    // A child of several columns also covers the gaps between them: 2 columns of 100 with
    // `spacingX` 10 give 10 + 200 = 210.
    return spacingX * (cells - 1) + cells * widthBase;
}

float LayoutGroupFlowExpand::CalculateRowVerticalOffset(float groupHeight, float yOffset,
                                                        float currentRowHeight) const {
    // In a group 300 high, a row of 50 that lies 10 above the bottom starts at 300 - 10 - 50 =
    // 240.
    if (IsLowerAlign()) return groupHeight - yOffset - currentRowHeight;
    // Shifts each row by half the free height: 300 for the group and 200 for the content move it
    // down by 50.
    if (IsMiddleAlign()) return yOffset + (groupHeight / 2 - _layoutHeight / 2);
    return yOffset;
}

void LayoutGroupFlowExpand::LayoutRow(const std::vector<RectTransform*>& contents, float xOffset,
                                      float yOffset, Axis axis, float childHeight, float widthBase) const {
    const float rowOffset = CalculateRowVerticalOffset(Transform().Height(), yOffset, childHeight);
    float x = xOffset;
    const auto place = [&](RectTransform* child) {
        const float width = GetChildWidth(widthBase, *child);
        // One call sets one axis only, so a child has its full position and size after a
        // horizontal and a vertical pass.
        if (axis == Axis::Horizontal) {
            SetChildAlongAxis(*child, axis, x, width);
        } else {
            SetChildAlongAxis(*child, axis, rowOffset, childHeight);
        }
        x += width + spacingX;
    };
    if (IsLowerAlign()) {
        // The row was collected from last to first, so reversing it again puts the children in
        // their own order from left to right.
        for (RectTransform* child : contents | std::views::reverse) place(child);
    } else {
        for (RectTransform* child : contents) place(child);
    }
}

}  // namespace jigsaw::inline ui
