#include "engine/scene/camera.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

void RequirePositive(float size) {
    if (!(size > 0)) throw std::invalid_argument("A camera's orthographic size must be positive");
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
    fields("orthographicSize", &Camera::_orthographicSize);
    fields("nearClipPlane", &Camera::_nearClipPlane);
    fields("farClipPlane", &Camera::_farClipPlane);
}

void Camera::OnValidate() {
    RequirePositive(_orthographicSize);
    RequireClipPlanes(_nearClipPlane, _farClipPlane);
}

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

Matrix2D Camera::ScreenToWorld() const {
    const Vector2 screen = Screen::Size();
    const float unitsPerPixel = 2 * _orthographicSize / screen.y;
    const RectTransform& eye = Transform();
    return Matrix2D::Trs(eye.WorldPosition(), eye.WorldRotation(), Vector2::One * unitsPerPixel) *
           Matrix2D::Translation(-screen / 2);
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

Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.InverseTransformPoint(ScreenToWorldPoint(camera, screen));
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    return rect.ContainsWorldPoint(ScreenToWorldPoint(camera, screen));
}

}  // namespace jigsaw::inline engine
