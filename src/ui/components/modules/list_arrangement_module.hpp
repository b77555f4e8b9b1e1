#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "ui/components/modules/list_draggable_module.hpp"

namespace jigsaw::inline engine {
class ScrollView;
}

namespace jigsaw::inline ui {

enum class ArrangementDirection { Clockwise, CounterClockwise };

enum class ArrangementSide {
    OneSide,
    /// The first item in the middle, and the others to either side in turn.
    BothSided,
    /// In their order, spread about the start angle.
    BothSidedSorted,
};

/// Angles are degrees, clockwise from the top.
struct CircleParameters {
    static void Describe(Fields<CircleParameters>& fields);

    ArrangementDirection direction = ArrangementDirection::Clockwise;
    ArrangementSide side = ArrangementSide::OneSide;
    float startAngle = 0;
    float maxAngle = 360;
    float maxAnglePerElement = 360;
    float xRadiusOffset = 0;
    float yRadiusOffset = 0;
    /// How the radius grows with each item, which makes a spiral.
    float iterationXSizeFactor = 0;
    float iterationYSizeFactor = 0;
    /// Turns each item to face outwards, and by `rotationAngle` more.
    bool alignRotation = false;
    float rotationAngle = 0;
};

struct CarouselParameters {
    static void Describe(Fields<CarouselParameters>& fields);

    /// 0 lays the items out upwards, 90 to the right.
    float directionAngle = 0;
    Vector2 spacing;
};

/// Places the items on a circle or in a line, and lets the content glide to the one that a drag heads for.
class ListArrangementComponentModule final : public ListComponentDraggableModule {
public:
    enum class Type { Circle, Carousel };

    static void Describe(Fields<ListArrangementComponentModule>& fields);

    // Unless given: the scroll view on its own object, that one's rectangle, and its content.
    Handle<ScrollView> scrollView;
    Handle<RectTransform> view;
    Handle<RectTransform> root;

    Type type = Type::Circle;
    float moveToTargetSpeed = 10;
    /// How far ahead of a drag the target is looked for.
    float movementFactor = 40;
    CircleParameters circleParameters;
    CarouselParameters carouselParameters;

    int TargetIndex() const { return _targetIndex; }
    void Arrange();

    /// Where the item at `index` of `count` goes, from the centre of a view of that size; `rotation` is set
    /// when the item is turned to face out of the circle. The carousel counts the items before it.
    Vector2 GetPosition(const std::vector<Handle<WindowComponent>>& items, int index, int count, Vector2 size,
                        std::optional<float>& rotation);
    /// The place `index` of `count` on the circle. A two-sided arc alternates about the start, going on from
    /// the place of the item before.
    Vector2 GetPositionByCircle(int index, int count, float radiusX, float radiusY, ArrangementSide side,
                                float startAngle, float maxAnglePerElement, float maxAngle);

    void ValidateEditor() override;
    void OnInit() override;
    void OnDeInit() override;
    void OnShowBegin() override { Arrange(); }
    void OnShowEnd() override { _targetIndex = 0; }
    void OnComponentsChanged() override { Arrange(); }
    void OnBeginDrag(PointerEventData&) override { _isDragging = true; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { _isDragging = false; }

private:
    void ChooseTarget(Vector2 scrollPosition);
    void Glide();

    int _targetIndex = 0;
    Vector2 _targetPosition;
    bool _isDragging = false;
    /// The place on the circle of the item before, for the two-sided arrangement.
    int _lastIndex = 0;
    Subscription _scrolled;
    Subscription _lateUpdate;
};

}  // namespace jigsaw::inline ui
