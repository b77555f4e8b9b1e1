/*
 * Places a group's children along an ellipse or an arc of it, and finds a child by its angle. Each
 * of the four layout callbacks runs Arrange, which takes every child's place from Position, as
 * GetPosition and GetCenterPosition do. Position reads and writes lastIndex while children
 * alternate sides, so its calls then depend on their order. The lookups by angle read the places
 * that the children already have.
 */
#include "ui/windows/layout_groups/layout_group_circle.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/reflect/fields.hpp"
#include "ui/windows/vector_utilities.hpp"

namespace jigsaw::inline ui {
namespace {

constexpr Vector2 Middle{0.5f, 0.5f};
/// Degrees to radians, as the single-precision constant.
constexpr float Deg2Rad = 0.017453292f;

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
    fields("lastIndex", &LayoutGroupCircle::lastIndex);
}

void LayoutGroupCircle::Arrange() {
    const Vector2 radii = Radii();
    const Vector2 center = Center();
    // Alternating places build on the index before, so without this a second run would begin where
    // the first ended.
    lastIndex = 0;
    const int count = static_cast<int>(LayoutChildren().size());
    const Vector2 outwards = VectorUtilities::SignOrZero(directionRotation).XY();

    for (int i = 0; i < count; ++i) {
        RectTransform& child = *LayoutChildren()[i];
        Placement placement = child.GetPlacement();
        placement.anchoredPosition =
            center + Position(reverse ? count - 1 - i : i, count, radii.x, radii.y, bothSided);
        if (alignRotation) {
            // A turn in the plane never mirrors the child, so its scale stays whole.
            const Vector2 direction = placement.anchoredPosition.Normalized();
            // The turn leads from the child's own outward direction to its direction from the
            // group's middle; a child exactly in the middle has none and stays unturned.
            placement.rotation = direction == Vector2::Zero ? 0 : SignedAngle(outwards, direction);
            placement.scale = Vector2::One;
        }
        if (setItemSize) {
            // A lone child has no neighbour to measure a chord to.
            const auto chord = [&] {
                return static_cast<float>(std::sin(std::numbers::pi / (count - 1)) * 2 * radii.y);
            };
            placement.sizeDelta = {count > 1 ? chord() : child.Width(), radii.y};
        }
        // With anchors and pivot in the middle, the anchored position reads as an offset from the
        // group's middle.
        placement.anchorMin = placement.anchorMax = placement.pivot = Middle;
        child.SetPlacement(placement);
    }
    if (Transform().Pivot() != Middle) Transform().SetPivot(Middle);
}

Vector2 LayoutGroupCircle::Radii() const {
    const Vector2 outer = manualSize ? Vector2{radiusX, radiusY} : Transform().Size() / 2;
    return outer - Vector2{padding.Total(Axis::Horizontal), padding.Total(Axis::Vertical)};
}

Vector2 LayoutGroupCircle::Center() const {
    return {padding.left - padding.right, padding.bottom - padding.top};
}

Vector2 LayoutGroupCircle::GetPosition(int index, int count, Vector3& center, float scale) {
    const Vector2 radii = Radii() * scale;
    const Vector2 flat = Center();
    center = VectorUtilities::XZ(flat);
    return flat + Position(index, count, radii.x, radii.y, bothSided);
}

Vector2 LayoutGroupCircle::GetCenterPosition(float rX, float rY, float scale, Vector2 center) {
    // Index 0 stands at the base angle whatever the count. The call also leaves lastIndex at 0, so
    // one made amid a run of alternating positions starts that run afresh.
    return center + Position(0, 2, rX * scale, rY * scale, false);
}

Vector2 LayoutGroupCircle::GetCenterPosition() {
    const Vector2 radii = Radii();
    return GetCenterPosition(radii.x, radii.y, 1, Center());
}

Vector2 LayoutGroupCircle::Position(int index, int count, float rX, float rY, bool asBothSided) {
    if (count < 1) return Vector2::Zero;
    float base = AngleOf(childAlignment) + startAngle;
    // A step wider than maxAnglePerElement shrinks the arc below: 4 children on 360 have a step of
    // 90, and with a maximum of 30 the arc becomes 120, which puts them 30 apart.
    const float step = angle / static_cast<float>(count);
    // Four children on an arc of 90 divide it by 3 and stand at 0, 30, 60 and 90. On a full 360
    // they divide by 4, as the last would otherwise land on the first.
    if (!asBothSided) {
        // An open arc has a child at each end.
        if (angle < 360) --count;
    } else if (bothSidedSorted) {
        // Moves the start back by half the span from first to last: 3 children on an arc of 90
        // have a step of 30 and stand at -30, 0 and 30.
        base -= step * static_cast<float>(count) * 0.5f - step * 0.5f;
    } else {
        // The index is added to or taken from the one placed before, so 0, 1, 2, 3, 4 become 0, 1,
        // -1, 2, -2.
        index = index % 2 != 0 ? lastIndex + index : lastIndex - index;
        // An even count has no middle child, so the start moves back by half a step: 4 children 30
        // apart stand at -15, 15, -45 and 45.
        if (count % 2 == 0) base -= 0.5f * std::min(step, maxAnglePerElement);
    }
    // Without an arc there is no step to measure it by: the children all stand at the start.
    const float arc = step >= maxAnglePerElement && step != 0 ? angle * maxAnglePerElement / step : angle;
    // A lone child on an open arc has brought the count down to 0, which would divide by zero
    // below.
    if (count == 0) count = 1;

    const float theta =
        arc * Deg2Rad / static_cast<float>(count) * static_cast<float>(index) + base * Deg2Rad;
    Vector2 position{std::sin(theta) * rX, std::cos(theta) * rY};
    if (arrangeFromCenter) position /= 2;
    lastIndex = index;
    return position;
}

Vector2 LayoutGroupCircle::ArrangeByCircle(int iteration, int count, float angle, float rX, float rY,
                                           float startAngle) {
    // Unlike Position, this applies no alignment, maximum or shortened count: 4 on an arc of 90
    // stand at 0, 22.5, 45 and 67.5 past the start. It keeps no state, so calls may come in any
    // order.
    const float theta =
        (startAngle + angle / static_cast<float>(count) * static_cast<float>(iteration)) * Deg2Rad;
    return {std::sin(theta) * rX, std::cos(theta) * rY};
}

float LayoutGroupCircle::GetChildAngle() const {
    const auto children = FindLayoutChildren();
    if (children.size() < 2) return 360;
    return std::min(AngleBetween(children[0]->AnchoredPosition(), children[1]->AnchoredPosition()),
                    maxAnglePerElement);
}

RectTransform* LayoutGroupCircle::GetElementByAngle(float degrees, Vector2 normal) const {
    const float wanted = std::abs(std::fmod(degrees, 360.f));
    // Half the spacing to each side: with children 30 apart, one within 15 of the wanted angle is
    // taken, and the children's order settles a tie.
    const float tolerance = GetChildAngle() / 2;
    for (RectTransform* child : FindLayoutChildren()) {
        if (std::abs(AngleBetween(normal, child->AnchoredPosition()) - wanted) <= tolerance) return child;
    }
    return nullptr;
}

}  // namespace jigsaw::inline ui
