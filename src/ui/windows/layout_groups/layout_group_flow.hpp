#pragma once

#include <span>

#include "engine/scene/layout_group.hpp"

namespace jigsaw::inline ui {

/// The base of the groups that break their children into rows and ask for the height of those. With a lower
/// alignment the rows fill from the last child and stack upwards, so that the short row is the top one.
class LayoutGroupFlow : public LayoutGroup {
public:
    void CalculateLayoutInputHorizontal() final;
    void CalculateLayoutInputVertical() final;
    void SetLayoutHorizontal() final { SetLayout(Axis::Horizontal); }
    void SetLayoutVertical() final { SetLayout(Axis::Vertical); }

    float GetGreatestMinimumChildWidth() const;

protected:
    struct Row {
        std::span<RectTransform* const> children;
        /// With the gaps.
        float width = 0;
        float height = 0;
    };

    /// The longest row that starts the remaining children; see `NextToFill`. It holds at least one of them.
    virtual Row TakeRow(std::span<RectTransform* const> remaining) const = 0;
    virtual float RowSpacing() const = 0;
    /// `top` is measured from the group's top edge.
    virtual void LayoutRow(const Row& row, float top, Axis axis) const = 0;
    /// False for a group that is set up to hold nothing: it places nothing and has no height.
    virtual bool HasCells() const { return true; }

    /// The child that a row takes after `taken` others, and the first `count` that it takes, in their order.
    RectTransform& NextToFill(std::span<RectTransform* const> remaining, std::size_t taken) const;
    std::span<RectTransform* const> Filled(std::span<RectTransform* const> remaining,
                                           std::size_t count) const;

    float InnerWidth() const { return Transform().Width() - padding.Total(Axis::Horizontal); }

private:
    bool IsLowerAlign() const { return AlignmentShare(childAlignment, Axis::Vertical) == 1; }
    /// Gives each row with its distance from the edge that the rows start at. Answers the total height.
    float ForEachRow(auto visit) const;
    void SetLayout(Axis axis);

    float _layoutHeight = 0;
};

}  // namespace jigsaw::inline ui
