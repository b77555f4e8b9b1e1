#include "app/view/provider_position_animation.hpp"

#include <cmath>

namespace jigsaw::inline app {

Vector2 ProviderPositionAnimationCircle::GetValue(float t, Vector2 pointFrom, Vector2 pointTo) const {
    return RotateAround(pointFrom, _pointRotateAround,
                        t * CalculateAngle(pointFrom, _pointRotateAround, pointTo));
}

float ProviderPositionAnimationCircle::CalculateAngle(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 from = a - b;
    const Vector2 to = c - b;
    if (from.Magnitude() * to.Magnitude() < 1e-15f) return 0;
    // A cross product of minus zero would otherwise turn a half turn clockwise.
    return Sign(Cross(from, to)) * std::abs(SignedAngle(from, to));
}

Vector2 ProviderPositionAnimationCircle::RotateAround(Vector2 point, Vector2 pivot, float angle) {
    return pivot + Rotate(point - pivot, angle);
}

}  // namespace jigsaw::inline app
