#pragma once

#include <vector>

#include "engine/scene/layout_group.hpp"

namespace jigsaw::inline ui {

/// Sets its children at their preferred sizes like words in a paragraph, and asks for the height of its rows.
/// A flexible child takes a whole row. With a lower alignment the rows fill from the last child and stack
/// upwards, so that the short row is the top one.
class LayoutGroupFlowFlexible final : public LayoutGroup {
public:
    static void Describe(Fields<LayoutGroupFlowFlexible>& fields);

    /// Between neighbours and between rows.
    float Spacing = 0;
    /// Shares a row's free width among its children.
    bool ChildForceExpandWidth = false;
    /// Makes every child as tall as its row.
    bool ChildForceExpandHeight = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetLayout(Transform().Width(), Axis::Horizontal, false); }
    void SetLayoutVertical() override { SetLayout(Transform().Width(), Axis::Vertical, false); }

    /// Breaks the children into rows and places them along `axis`, or only measures them with `layoutInput`.
    /// Answers the height of the rows with the padding. The rows are as wide as the group, whatever `width`.
    float SetLayout(float width, Axis axis, bool layoutInput);

private:
    /// Places the children of `_rowList`, which is what `contents` is given; `rowWidth` is that of the row,
    /// its gaps included.
    void LayoutRow(const std::vector<RectTransform*>& contents, float rowWidth, float rowHeight,
                   float maxWidth, float xOffset, float yOffset, Axis axis);
    /// Where the row that starts `yOffset` from the edge that the rows start at lies from the group's top.
    float CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const;

    bool IsCenterAlign() const { return AlignmentShare(childAlignment, Axis::Horizontal) == 0.5f; }
    bool IsRightAlign() const { return AlignmentShare(childAlignment, Axis::Horizontal) == 1; }
    bool IsMiddleAlign() const { return AlignmentShare(childAlignment, Axis::Vertical) == 0.5f; }
    bool IsLowerAlign() const { return AlignmentShare(childAlignment, Axis::Vertical) == 1; }

    /// The children of the row being built.
    std::vector<RectTransform*> _rowList;
    /// Found by the last vertical measuring, for the middle alignment.
    float _layoutHeight = 0;
};

}  // namespace jigsaw::inline ui
