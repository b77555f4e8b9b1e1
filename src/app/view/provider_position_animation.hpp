#pragma once

#include "engine/core/math.hpp"

namespace jigsaw::inline app {

/// Bends the path of a timed move.
class IProviderPositionAnimation {
public:
    virtual ~IProviderPositionAnimation() = default;

    /// `t` runs from 0 to 1.
    virtual Vector2 GetValue(float t, Vector2 pointFrom, Vector2 pointTo) const = 0;
};

/// An arc around a pivot, the short way. It keeps the start's distance from the pivot, so it reaches the
/// target only if that lies equally far.
class ProviderPositionAnimationCircle final : public IProviderPositionAnimation {
public:
    void OnSpawn(Vector2 positionRotateAround) { _pointRotateAround = positionRotateAround; }

    Vector2 GetValue(float t, Vector2 pointFrom, Vector2 pointTo) const override;

    /// Degrees at `b` from `a` to `c`, counter-clockwise. A half turn is positive.
    static float CalculateAngle(Vector2 a, Vector2 b, Vector2 c);
    static Vector2 RotateAround(Vector2 point, Vector2 pivot, float angle);

private:
    Vector2 _pointRotateAround;
};

}  // namespace jigsaw::inline app
