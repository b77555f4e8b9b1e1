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
    Vector2 GetCenterPosition(Vector2 radii, float scale, Vector2 center) const;
    Vector2 GetCenterPosition() const { return GetCenterPosition(Radii(), 1, Center()); }
    /// Alternating positions follow from each other: ask for them in order, after `ResetPosition`.
    Vector2 GetPosition(int index, int count, float scale = 1);
    void ResetPosition() { _lastIndex = 0; }
    Vector2 Center() const;

    static Vector2 ArrangeByCircle(int iteration, int count, float arc, Vector2 radii, float start);

private:
    enum class Order { OneSided, Sorted, Alternating };

    void Arrange();
    Vector2 Radii() const;
    Order ChildOrder() const;
    Vector2 Offset(int slot, int count, Vector2 radii, Order order) const;

    int _lastIndex = 0;
};

}  // namespace jigsaw::inline ui
