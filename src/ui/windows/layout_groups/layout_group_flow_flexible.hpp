#pragma once

#include "ui/windows/layout_groups/layout_group_flow.hpp"

namespace jigsaw::inline ui {

/// Sets its children at their preferred sizes like words in a paragraph. A flexible child takes a whole row.
class LayoutGroupFlowFlexible final : public LayoutGroupFlow {
public:
    static void Describe(Fields<LayoutGroupFlowFlexible>& fields);

    /// Between neighbours and between rows.
    float Spacing = 0;
    /// Shares a row's free width among its children.
    bool ChildForceExpandWidth = false;
    /// Makes every child as tall as its row.
    bool ChildForceExpandHeight = false;

private:
    Row TakeRow(std::span<RectTransform* const> remaining) const override;
    float RowSpacing() const override { return Spacing; }
    void LayoutRow(const Row& row, float top, Axis axis) const override;
};

}  // namespace jigsaw::inline ui
