#pragma once

#include "engine/scene/layout_group.hpp"

namespace jigsaw::inline ui {

/// Spreads its children, at their own widths, from its left edge to its right. Padding is not applied, and
/// heights are left alone.
class LayoutGroupDistributeSpacing final : public LayoutGroup {
public:
    static void Describe(Fields<LayoutGroupDistributeSpacing>& fields);

    /// Part of each gap, whose whole is set by the free width.
    float spacing = 10;

    void CalculateLayoutInputHorizontal() override { AskForCurrentSize(Axis::Horizontal); }
    void CalculateLayoutInputVertical() override { AskForCurrentSize(Axis::Vertical); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool ControlsChildSize(Axis) const override { return false; }

private:
    void AskForCurrentSize(Axis axis);
};

}  // namespace jigsaw::inline ui
