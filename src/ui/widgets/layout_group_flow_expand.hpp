#pragma once

#include <vector>

#include "ui/windows/core/window_targets.hpp"
#include "ui/windows/layout_groups/layout_group_flow.hpp"

namespace jigsaw::inline ui {

/// Rows of equal cells that fill the group's width. A child spans as many cells as its flexible width says,
/// and one cell if it has none.
class LayoutGroupFlowExpand final : public LayoutGroupFlow {
public:
    struct ConfigTargetParams {
        static void Describe(Fields<ConfigTargetParams>& fields);

        WindowSystemTargets target;
        int countItems = 1;
    };

    static void Describe(Fields<LayoutGroupFlowExpand>& fields);

    float spacingX = 0;
    float spacingY = 0;
    /// A cell's height over its width.
    float aspectRatioWhBase = 1;
    int countItemsInRow = 1;
    /// The first that fits the device holds over `countItemsInRow`.
    std::vector<ConfigTargetParams> configsOverride;

    int GetCountItemsInRow() const;

private:
    Row TakeRow(std::span<RectTransform* const> remaining) const override;
    float RowSpacing() const override { return spacingY; }
    void LayoutRow(const Row& row, float top, Axis axis) const override;
    bool HasCells() const override { return GetCountItemsInRow() >= 1; }

    float CellWidth() const;
    float GetChildWidth(float widthBase, const RectTransform& child) const;
};

}  // namespace jigsaw::inline ui
