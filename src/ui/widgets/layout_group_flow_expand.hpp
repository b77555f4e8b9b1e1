#pragma once

#include <vector>

#include "engine/scene/layout_group.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {

/// Rows of equal cells that fill the group's width, each cell as high as its width times
/// `aspectRatioWhBase`. A child spans as many cells as its flexible width says, and one cell if it has none.
/// With a lower alignment the rows fill from the last child and stack upwards, so that the short row is the
/// top one; left, centre and right alignment place rows alike.
class LayoutGroupFlowExpand final : public LayoutGroup {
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

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override { SetLayout(Transform().Width(), Axis::Horizontal, false); }
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override { SetLayout(Transform().Width(), Axis::Vertical, false); }

    int GetCountItemsInRow() const;
    /// False when no window system runs, or no override fits it.
    bool TryGetConfigOverride(ConfigTargetParams& config) const;

    bool IsCenterAlign() const { return AlignmentShare(childAlignment, Axis::Horizontal) == 0.5f; }
    bool IsRightAlign() const { return AlignmentShare(childAlignment, Axis::Horizontal) == 1; }
    bool IsMiddleAlign() const { return AlignmentShare(childAlignment, Axis::Vertical) == 0.5f; }
    bool IsLowerAlign() const { return AlignmentShare(childAlignment, Axis::Vertical) == 1; }

private:
    /// Places the children along `axis`, or with `layoutInput` only measures; answers the total height.
    /// The group's own rectangle gives the width, whatever `width` says.
    float SetLayout(float width, Axis axis, bool layoutInput);
    float GetChildWidth(float widthBase, const RectTransform& child) const;
    /// From the top edge.
    float CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const;
    void LayoutRow(const std::vector<RectTransform*>& contents, float xOffset, float yOffset, Axis axis,
                   float childHeight, float widthBase) const;

    /// The row being built; empty between passes.
    std::vector<RectTransform*> _rowList;
    /// Found by the last measuring pass, for the middle alignment.
    float _layoutHeight = 0;
};

}  // namespace jigsaw::inline ui
