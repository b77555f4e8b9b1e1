#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

/// An orthographic view of the world that fills the screen, centred on its object. Screen points are pixels
/// and viewport points run from 0 to 1, both from the bottom left. It draws the canvases that name it, those
/// that lie between its clipping planes.
class Camera final : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// A camera of greater depth draws later.
    float depth = 0;

    /// Half the height of the screen, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    /// Throws unless it is positive.
    void SetOrthographicSize(float size);

    /// The range of distances in front of it that it sees. A canvas drawn through it lies at its plane
    /// distance, so the planes decide whether it is drawn at all.
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    bool IsWithinClipPlanes(float distance) const {
        return distance >= _nearClipPlane && distance <= _farClipPlane;
    }
    /// Throws unless the near one is not negative and lies before the far one.
    void SetClipPlanes(float nearPlane, float farPlane);

    Matrix2D ScreenToWorld() const;
    Matrix2D WorldToScreen() const { return ScreenToWorld().Inverse(); }

    Vector2 WorldToScreenPoint(Vector2 world) const { return WorldToScreen().TransformPoint(world); }
    Vector2 ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorld().TransformPoint(screen); }
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    Vector2 ViewportToScreenPoint(Vector2 viewport) const;
    Vector2 WorldToViewportPoint(Vector2 world) const;
    Vector2 ViewportToWorldPoint(Vector2 viewport) const;

private:
    void OnValidate() override;

    float _orthographicSize = 5;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
};

// In these, no camera means an overlay canvas, whose world units are pixels.

Vector2 WorldToScreenPoint(const Camera* camera, Vector2 world);
Vector2 ScreenToWorldPoint(const Camera* camera, Vector2 screen);
Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

}  // namespace jigsaw::inline engine
