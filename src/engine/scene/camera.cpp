#include "engine/scene/camera.hpp"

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

}  // namespace

JIGSAW_TYPE(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields("depth", &Camera::depth);
    fields("orthographicSize", &Camera::_orthographicSize);
}

void Camera::OnValidate() {
    RequirePositive(_orthographicSize);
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
