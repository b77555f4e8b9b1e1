#include "ui/widgets/layout_group_flow_expand.hpp"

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

int LayoutGroupFlowExpand::GetCountItemsInRow() const {
    for (const ConfigTargetParams& config : configsOverride) {
        if (WindowSystem::HasInstance() && config.target.IsValid(WindowSystem::GetTargetData()))
            return config.countItems;
    }
    return countItemsInRow;
}

float LayoutGroupFlowExpand::CellWidth() const {
    const auto cells = static_cast<float>(GetCountItemsInRow());
    return (InnerWidth() - spacingX * (cells - 1)) / cells;
}

float LayoutGroupFlowExpand::GetChildWidth(float widthBase, const RectTransform& child) const {
    const float flexible = MeasureLayout(child, Axis::Horizontal).flexible;
    const float cells = flexible > 0 ? flexible : 1;
    return spacingX * (cells - 1) + cells * widthBase;
}

LayoutGroupFlow::Row LayoutGroupFlowExpand::TakeRow(std::span<RectTransform* const> remaining) const {
    const float cellWidth = CellWidth();
    Row row{.height = aspectRatioWhBase * cellWidth};
    std::size_t count = 0;
    for (; count < remaining.size(); ++count) {
        const float gap = count > 0 ? spacingX : 0;
        const float width = row.width + gap + GetChildWidth(cellWidth, NextToFill(remaining, count));
        if (count > 0 && width - InnerWidth() > Tolerance) break;
        row.width = width;
    }
    row.children = Filled(remaining, count);
    return row;
}

void LayoutGroupFlowExpand::LayoutRow(const Row& row, float top, Axis axis) const {
    const float cellWidth = CellWidth();
    float x = padding.left;
    for (RectTransform* child : row.children) {
        if (axis == Axis::Vertical) {
            SetChildAlongAxis(*child, axis, top, row.height);
        } else {
            const float width = GetChildWidth(cellWidth, *child);
            SetChildAlongAxis(*child, axis, x, width);
            x += width + spacingX;
        }
    }
}

}  // namespace jigsaw::inline ui
