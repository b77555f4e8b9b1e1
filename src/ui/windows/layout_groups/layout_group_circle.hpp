#pragma once

#include "engine/scene/layout_group.hpp"

namespace jigsaw::inline ui {

/// Places its children on an ellipse. Angles are degrees, clockwise from straight up, and the first child
/// sits in the direction of the child alignment.
class LayoutGroupCircle final : public LayoutGroup {
public:
    static void Describe(Fields<LayoutGroupCircle>& fields);

    /// Children alternate between the two sides of the start angle.
    bool bothSided = false;
    /// With `bothSided`: they stand in order instead, centred on the start angle.
    bool bothSidedSorted = false;
    float startAngle = 0;
    float maxAnglePerElement = 360;
    /// The arc to fill.
    float angle = 360;
    bool reverse = false;
    /// Turns each child so that its `directionRotation` points away from the centre.
    bool alignRotation = false;
    Vector3 directionRotation{0, -1, 0};
    /// Off, the radii are half the group's size.
    bool manualSize = false;
    float radiusX = 100;
    float radiusY = 100;
    bool setItemSize = false;
    /// Halves the radii of the positions.
    bool arrangeFromCenter = false;
    /// Where the alternating placement stands; each arrangement begins it again at 0.
    int lastIndex = 0;

    void CalculateLayoutInputHorizontal() override { Arrange(); }
    void CalculateLayoutInputVertical() override { Arrange(); }
    void SetLayoutHorizontal() override { Arrange(); }
    void SetLayoutVertical() override { Arrange(); }
    bool ControlsChildSize(Axis) const override { return setItemSize; }

    /// Of the children that take part in the layout.
    int GetCount() const { return static_cast<int>(FindLayoutChildren().size()); }
    /// Between the first two children.
    float GetChildAngle() const;
    /// The first child that lies about that far from `normal`, on either side.
    RectTransform* GetElementByAngle(float degrees, Vector2 normal) const;

    /// Where the first of two children would sit, were the group not both-sided.
    Vector2 GetCenterPosition(float rX, float rY, float scale, Vector2 center);
    Vector2 GetCenterPosition();
    /// Alternating positions follow from each other: ask for them in order, after `ResetPosition`.
    /// `center` is given as (x, 0, y).
    Vector2 GetPosition(int index, int count, Vector3& center, float scale = 1);
    void ResetPosition() { lastIndex = 0; }
    Vector2 Center() const;

    /// Degrees from `startAngle`, `angle` shared out among `count`.
    static Vector2 ArrangeByCircle(int iteration, int count, float angle, float rX, float rY,
                                   float startAngle);

private:
    void Arrange();
    Vector2 Radii() const;
    /// Off the centre, and sets `lastIndex`. `asBothSided` false places it as a group that is not both-sided
    /// would.
    Vector2 Position(int index, int count, float rX, float rY, bool asBothSided);
};

}  // namespace jigsaw::inline ui
