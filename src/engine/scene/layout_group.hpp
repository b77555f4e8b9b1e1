#pragma once

#include <array>
#include <vector>

#include "engine/scene/layout.hpp"
#include "engine/scene/padding.hpp"

namespace jigsaw::inline engine {

enum class LayoutAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 at the left or the top, 0.5 in the middle, 1 at the right or the bottom.
float AlignmentShare(LayoutAlignment alignment, Axis axis);

/// Places the children of its object. A rebuild has four passes over nested groups: widths are measured from
/// the leaves up and set from the root down, then heights the same way.
///
/// Whoever changes a public field of a group, after it has woken, calls `SetDirty`.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    /// The enabled group on the parent of `object`, unless `object` ignores layout.
    static LayoutGroup* Managing(const SceneObject& object);

    Padding padding;
    LayoutAlignment childAlignment = LayoutAlignment::UpperLeft;

    void SetDirty() { MarkLayoutDirty(Transform()); }

    /// The measuring passes, which end in `SetLayoutInput`. `LayoutChildren` is current in all four.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

    /// False leaves the children's sizes to their own fitters.
    virtual bool ControlsChildSize(Axis) const { return true; }

    LayoutSize Measure(Axis axis) final { return _input[static_cast<int>(axis)]; }

protected:
    LayoutGroup() : Component(ComponentRole::LayoutGroup) {}

    /// The children that are switched on and do not ignore layout, during the four passes only.
    const std::vector<RectTransform*>& LayoutChildren() const { return _layoutChildren; }

    /// The same at any other time.
    std::vector<RectTransform*> FindLayoutChildren() const;

    /// The largest minimum width among `LayoutChildren`, 0 without children.
    float GetGreatestMinimumChildWidth() const;

    void SetLayoutInput(Axis axis, LayoutSize size) { _input[static_cast<int>(axis)] = size; }

    /// `position` is that of the child's near edge, from the group's left or top edge.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size);

    /// Where content of that size starts, by padding and alignment.
    float StartOffset(Axis axis, float contentSize) const;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }

private:
    friend class LayoutQueue;

    void CollectChildren(std::vector<RectTransform*>& children) const;

    std::vector<RectTransform*> _layoutChildren;
    std::array<LayoutSize, 2> _input;
};

/// Children in a line. Along it each gets its minimum, then its preferred size, then its flexible share of
/// the rest. Across it each fills the group, unless it has a size of its own.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<LinearLayoutGroup>& fields);

    float spacing = 0;
    bool reverse = false;
    /// Off, children keep the size that they have.
    bool controlWidth = true;
    bool controlHeight = true;
    /// Makes every child without a size of its own flexible. On by default across the line, off along it.
    bool expandWidth;
    bool expandHeight;

    void CalculateLayoutInputHorizontal() override { Calculate(Axis::Horizontal); }
    void CalculateLayoutInputVertical() override { Calculate(Axis::Vertical); }
    void SetLayoutHorizontal() override { Place(Axis::Horizontal); }
    void SetLayoutVertical() override { Place(Axis::Vertical); }
    bool ControlsChildSize(Axis axis) const override {
        return axis == Axis::Horizontal ? controlWidth : controlHeight;
    }

protected:
    explicit LinearLayoutGroup(Axis line)
        : expandWidth(line == Axis::Vertical), expandHeight(line == Axis::Horizontal), _line(line) {}

private:
    LayoutSize MeasureChild(const RectTransform& child, Axis axis) const;
    void Calculate(Axis axis);
    void Place(Axis axis);
    void PlaceAlong();
    void PlaceAcross(Axis axis);

    Axis _line;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

/// Children in equal cells, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<GridLayoutGroup>& fields);

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    /// 0 takes as many as fit the width.
    int columns = 0;
    /// Scales the cells, keeping their shape, so that a row fills the width.
    bool fillWidth = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(Axis::Horizontal); }
    void SetLayoutVertical() override { Place(Axis::Vertical); }

private:
    struct Cells {
        int columns;
        int rows;
        Vector2 size;
    };

    Cells FitCells() const;
    void Place(Axis axis);
};

}  // namespace jigsaw::inline engine
