#include "ui/windows/layout_groups/layout_group_circle.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/reflect/fields.hpp"
#include "ui/windows/vector_utilities.hpp"

namespace jigsaw::inline ui {
namespace {

constexpr Vector2 Middle{0.5f, 0.5f};

float AngleOf(LayoutAlignment alignment) {
    constexpr std::array<float, 9> Angles{-45, 0, 45, -90, 0, 90, -135, 180, 135};
    const auto index = static_cast<std::size_t>(alignment);
    return index < Angles.size() ? Angles[index] : 0;
}

/// 0 when either has no direction.
float AngleBetween(Vector2 a, Vector2 b) {
    return a == Vector2::Zero || b == Vector2::Zero ? 0 : std::abs(SignedAngle(a, b));
}

}  // namespace

JIGSAW_TYPE(LayoutGroupCircle);

void LayoutGroupCircle::Describe(Fields<LayoutGroupCircle>& fields) {
    fields.Base<LayoutGroup>();
    fields("bothSided", &LayoutGroupCircle::bothSided);
    fields("bothSidedSorted", &LayoutGroupCircle::bothSidedSorted);
    fields("startAngle", &LayoutGroupCircle::startAngle);
    fields("maxAnglePerElement", &LayoutGroupCircle::maxAnglePerElement);
    fields("angle", &LayoutGroupCircle::angle);
    fields("reverse", &LayoutGroupCircle::reverse);
    fields("alignRotation", &LayoutGroupCircle::alignRotation);
    fields("directionRotation", &LayoutGroupCircle::directionRotation);
    fields("manualSize", &LayoutGroupCircle::manualSize);
    fields("radiusX", &LayoutGroupCircle::radiusX);
    fields("radiusY", &LayoutGroupCircle::radiusY);
    fields("setItemSize", &LayoutGroupCircle::setItemSize);
    fields("arrangeFromCenter", &LayoutGroupCircle::arrangeFromCenter);
}

void LayoutGroupCircle::Arrange() {
    Transform().SetPivot(Middle);
    ResetPosition();
    const int count = static_cast<int>(LayoutChildren().size());
    const float radius = Radii().y;
    const Vector2 outwards = VectorUtilities::SignOrZero(directionRotation).XY();

    for (int i = 0; i < count; ++i) {
        RectTransform& child = *LayoutChildren()[i];
        Placement placement = child.GetPlacement();
        placement.anchorMin = placement.anchorMax = placement.pivot = Middle;
        placement.anchoredPosition = GetPosition(reverse ? count - 1 - i : i, count);
        if (alignRotation) {
            const Vector2 direction = placement.anchoredPosition.Normalized();
            placement.rotation = direction == Vector2::Zero ? 0 : SignedAngle(outwards, direction);
            placement.scale = Vector2::One;
        }
        if (setItemSize) {
            // A lone child has no neighbour to measure a chord to.
            const auto chord = [&] {
                return static_cast<float>(std::sin(std::numbers::pi / (count - 1)) * 2 * radius);
            };
            placement.sizeDelta = {count > 1 ? chord() : child.Width(), radius};
        }
        child.SetPlacement(placement);
    }
}

Vector2 LayoutGroupCircle::Radii() const {
    const Vector2 outer = manualSize ? Vector2{radiusX, radiusY} : Transform().Size() / 2;
    return outer - Vector2{padding.Total(Axis::Horizontal), padding.Total(Axis::Vertical)};
}

Vector2 LayoutGroupCircle::Center() const {
    return {padding.left - padding.right, padding.bottom - padding.top};
}

LayoutGroupCircle::Order LayoutGroupCircle::ChildOrder() const {
    if (!bothSided) return Order::OneSided;
    return bothSidedSorted ? Order::Sorted : Order::Alternating;
}

Vector2 LayoutGroupCircle::GetPosition(int index, int count, float scale) {
    if (count < 1) return Center();
    if (ChildOrder() == Order::Alternating) index = _lastIndex + (index % 2 != 0 ? index : -index);
    _lastIndex = index;
    return Center() + Offset(index, count, Radii() * scale, ChildOrder());
}

Vector2 LayoutGroupCircle::GetCenterPosition(Vector2 radii, float scale, Vector2 center) const {
    return center + Offset(0, 2, radii * scale, Order::OneSided);
}

Vector2 LayoutGroupCircle::Offset(int slot, int count, Vector2 radii, Order order) const {
    const float step = angle / static_cast<float>(count);
    float start = AngleOf(childAlignment) + startAngle;
    switch (order) {
        case Order::OneSided:
            // An open arc has a child at each end.
            if (angle < 360) --count;
            break;
        case Order::Sorted: start -= step * static_cast<float>(count - 1) / 2; break;
        case Order::Alternating:
            if (count % 2 == 0) start -= std::min(step, maxAnglePerElement) / 2;
            break;
    }
    const float arc = step > maxAnglePerElement && step != 0 ? angle * maxAnglePerElement / step : angle;
    return ArrangeByCircle(slot, std::max(count, 1), arc, arrangeFromCenter ? radii / 2 : radii, start);
}

Vector2 LayoutGroupCircle::ArrangeByCircle(int iteration, int count, float arc, Vector2 radii, float start) {
    const Vector2 direction =
        DirectionOf(start + arc / static_cast<float>(count) * static_cast<float>(iteration));
    return Vector2{direction.y, direction.x} * radii;
}

float LayoutGroupCircle::GetChildAngle() const {
    const auto children = FindLayoutChildren();
    if (children.size() < 2) return 360;
    return std::min(AngleBetween(children[0]->AnchoredPosition(), children[1]->AnchoredPosition()),
                    maxAnglePerElement);
}

RectTransform* LayoutGroupCircle::GetElementByAngle(float degrees, Vector2 normal) const {
    const float wanted = std::abs(std::fmod(degrees, 360.f));
    const float tolerance = GetChildAngle() / 2;
    for (RectTransform* child : FindLayoutChildren()) {
        if (std::abs(AngleBetween(normal, child->AnchoredPosition()) - wanted) <= tolerance) return child;
    }
    return nullptr;
}

}  // namespace jigsaw::inline ui
