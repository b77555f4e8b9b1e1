#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

/// A view of the world that fills the screen, centred on its object: orthographic, which sees every distance
/// alike, or perspective, which sees more of the flat world the farther away it lies. Screen points are
/// pixels and viewport points run from 0 to 1, both from the bottom left. It draws the canvases that name it,
/// those that lie between its clipping planes.
class Camera final : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// A camera of greater depth draws later.
    float depth = 0;

    /// Where a distance is not given, the world is taken to lie as far in front of it as a canvas does unless
    /// told otherwise.
    static constexpr float DefaultDistance = 100;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic);

    /// Half the height of the screen, in world units, for an orthographic view.
    float OrthographicSize() const { return _orthographicSize; }
    /// Throws unless it is positive.
    void SetOrthographicSize(float size);

    /// The height of a perspective view, as an angle in degrees.
    float FieldOfView() const { return _fieldOfView; }
    /// Throws unless it lies strictly between 0 and 180.
    void SetFieldOfView(float degrees);

    /// World units to a pixel, for what lies `distance` in front of it.
    float UnitsPerPixel(float distance = DefaultDistance) const;

    /// The range of distances in front of it that it sees. A canvas drawn through it lies at its plane
    /// distance, so the planes decide whether it is drawn at all.
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    bool IsWithinClipPlanes(float distance) const {
        return distance >= _nearClipPlane && distance <= _farClipPlane;
    }
    /// Throws unless the near one is not negative and lies before the far one.
    void SetClipPlanes(float nearPlane, float farPlane);

    Matrix2D ScreenToWorld(float distance = DefaultDistance) const;
    Matrix2D WorldToScreen(float distance = DefaultDistance) const {
        return ScreenToWorld(distance).Inverse();
    }

    Vector2 WorldToScreenPoint(Vector2 world) const { return WorldToScreen().TransformPoint(world); }
    Vector2 ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorld().TransformPoint(screen); }
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    Vector2 ViewportToScreenPoint(Vector2 viewport) const;
    Vector2 WorldToViewportPoint(Vector2 world) const;
    Vector2 ViewportToWorldPoint(Vector2 viewport) const;

private:
    void OnValidate() override;

    bool _orthographic = true;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
};

// In these, no camera means an overlay canvas, whose world units are pixels. Those of a rectangle take the
// point on the plane of the rectangle's canvas.

Vector2 WorldToScreenPoint(const Camera* camera, Vector2 world);
Vector2 ScreenToWorldPoint(const Camera* camera, Vector2 screen);
Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

}  // namespace jigsaw::inline engine
