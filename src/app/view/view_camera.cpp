/*
 * Sends the rectangle test and the vector conversions to whichever camera `View()` yields, and
 * binds a view as `IViewCamera` in two ways: a component binds itself, while an installer binds a
 * view made beforehand.
 */
#include "app/view/view_camera.hpp"

#include <memory>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline app {

bool IViewCamera::RectangleContainsScreenPoint(const RectTransform& rectangle, Vector2 screenPoint) const {
    // Needs the qualified name: inside this member the plain one would find the member itself, not
    // the engine's function.
    return engine::RectangleContainsScreenPoint(rectangle, screenPoint, &View());
}

Vector2 IViewCamera::TransformVector(Vector2 vector) const {
    return View().Transform().TransformVector(vector);
}

Vector2 IViewCamera::TransformDirection(Vector2 vector) const {
    return View().Transform().TransformDirection(vector);
}

JIGSAW_TYPE(ViewCameraBehaviour);

void ViewCameraBehaviour::Describe(Fields<ViewCameraBehaviour>& fields) {
    fields("cameraView", &ViewCameraBehaviour::cameraView);
}

void ViewCameraBehaviour::InstallBindings(Container& container) {
    container.BindInstance(*this).As<IViewCamera>();
}

InstallerCamera::InstallerCamera(Camera& camera) : _viewCamera(std::make_shared<ViewCamera>(camera)) {}

void InstallerCamera::InstallBindings(Container& container) {
    // Installing again binds the same view, since the constructor made it.
    container.BindInstance(_viewCamera).As<IViewCamera>();
}

}  // namespace jigsaw::inline app
