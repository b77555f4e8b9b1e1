/*
 * Checks a camera's settings and converts points between screen, viewport and world. The
 * conversions to and from the world rest on UnitsPerPixel, from which ScreenToWorld builds its
 * matrix; the free functions add the case of no camera and, for rectangles, the distance of their
 * canvas. Setters that change the scale call Canvas::FitAll after storing the new value, because
 * fitting reads it back.
 */
#include "engine/scene/camera.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

// The condition is negated so that NaN, which fails any comparison, is refused too; the two checks
// below do the same.
void RequirePositive(float size) {
    if (!(size > 0)) throw std::invalid_argument("A camera's orthographic size must be positive");
}

void RequireFieldOfView(float degrees) {
    if (!(degrees > 0 && degrees < 180)) {
        throw std::invalid_argument(
            fmt::format("A camera's field of view must lie between 0 and 180 degrees, not {}", degrees));
    }
}

void RequireClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane >= 0 && nearPlane < farPlane)) {
        throw std::invalid_argument(fmt::format(
            "A camera's near clipping plane must lie at or past 0 and before its far one, not {} and {}",
            nearPlane, farPlane));
    }
}

}  // namespace

JIGSAW_TYPE(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields("depth", &Camera::depth);
    fields("orthographic", &Camera::_orthographic);
    fields("orthographicSize", &Camera::_orthographicSize);
    fields("fieldOfView", &Camera::_fieldOfView);
    fields("nearClipPlane", &Camera::_nearClipPlane);
    fields("farClipPlane", &Camera::_farClipPlane);
}

// Describe binds the private fields themselves, so values written that way pass by the setters and
// are checked here.
void Camera::OnValidate() {
    RequirePositive(_orthographicSize);
    RequireFieldOfView(_fieldOfView);
    RequireClipPlanes(_nearClipPlane, _farClipPlane);
}

// Both planes are checked before either is stored, so a throw leaves the old pair intact. No refit
// follows, as Canvas::Fit does not read them.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    RequireClipPlanes(nearPlane, farPlane);
    _nearClipPlane = nearPlane;
    _farClipPlane = farPlane;
}

void Camera::SetOrthographicSize(float size) {
    RequirePositive(size);
    _orthographicSize = size;
    Canvas::FitAll();
}

void Camera::SetOrthographic(bool orthographic) {
    _orthographic = orthographic;
    Canvas::FitAll();
}

void Camera::SetFieldOfView(float degrees) {
    RequireFieldOfView(degrees);
    _fieldOfView = degrees;
    Canvas::FitAll();
}

float Camera::UnitsPerPixel(float distance) const {
    // With an orthographic size of 5 and a screen 1000 pixels high, 10 units span 1000 pixels:
    // 0.01 at any distance. At 60 degrees and a distance of 100 the height is 2 * 100 * tan(30°),
    // about 115.5, which gives about 0.115.
    const float height =
        _orthographic ? 2 * _orthographicSize : 2 * distance * std::tan(_fieldOfView * DegreesToRadians / 2);
    return height / Screen::Size().y;
}

Matrix2D Camera::ScreenToWorld(float distance) const {
    const RectTransform& eye = Transform();
    // Applied from the right: the middle of the screen moves to the origin, then pixels are scaled
    // to units, turned and moved to the camera. On an 800 by 600 screen, pixel (400, 300)
    // therefore lands on the camera's own position.
    return Matrix2D::Trs(eye.WorldPosition(), eye.WorldRotation(), Vector2::One * UnitsPerPixel(distance)) *
           Matrix2D::Translation(-Screen::Size() / 2);
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
    return screen / Screen::Size();
}

Vector2 Camera::ViewportToScreenPoint(Vector2 viewport) const {
    return viewport * Screen::Size();
}

Vector2 Camera::WorldToViewportPoint(Vector2 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector2 world) {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vector2 ScreenToWorldPoint(const Camera* camera, Vector2 screen) {
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

namespace {

/// Where the rectangle lies seen through the camera: on its canvas's plane.
Vector2 ScreenToPlaneOf(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    if (!camera) return screen;
    const Canvas* canvas = Canvas::Of(rect.Object());
    // The distance is the root canvas's, since nested canvases lie on its plane.
    const float distance = canvas ? canvas->Root().planeDistance : Camera::DefaultDistance;
    return camera->ScreenToWorld(distance).TransformPoint(screen);
}

}  // namespace

Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.InverseTransformPoint(ScreenToPlaneOf(rect, screen, camera));
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.ContainsWorldPoint(ScreenToPlaneOf(rect, screen, camera));
}

}  // namespace jigsaw::inline engine
