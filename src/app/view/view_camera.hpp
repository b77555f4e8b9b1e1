#pragma once

#include <memory>

#include "engine/di/installer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {

/// How game code converts between world, screen and viewport points. Every call throws when the camera is
/// gone.
class IViewCamera {
public:
    virtual ~IViewCamera() = default;

    Vector2 WorldToScreenPoint(Vector2 position) const { return View().WorldToScreenPoint(position); }
    Vector2 WorldToViewportPoint(Vector2 position) const { return View().WorldToViewportPoint(position); }
    Vector2 ViewportToWorldPoint(Vector2 position) const { return View().ViewportToWorldPoint(position); }
    Vector2 ScreenToWorldPoint(Vector2 position) const { return View().ScreenToWorldPoint(position); }
    Vector2 ScreenToViewportPoint(Vector2 position) const { return View().ScreenToViewportPoint(position); }
    Vector2 ViewportToScreenPoint(Vector2 position) const { return View().ViewportToScreenPoint(position); }
    bool RectangleContainsScreenPoint(const RectTransform& rectangle, Vector2 screenPoint) const;

    /// From the camera's own space to the world's, with rotation and scale.
    Vector2 TransformVector(Vector2 vector) const;
    /// The same with rotation only.
    Vector2 TransformDirection(Vector2 vector) const;

private:
    virtual const Camera& View() const = 0;
};

class ViewCamera final : public IViewCamera {
public:
    explicit ViewCamera(Camera& cameraView) : _cameraView(&cameraView) {}

private:
    const Camera& View() const override { return *_cameraView; }

    Handle<Camera> _cameraView;
};

/// The view of a camera that a scene names. In a scene's container it is the scene's `IViewCamera`.
class ViewCameraBehaviour final : public Installer, public IViewCamera {
public:
    static void Describe(Fields<ViewCameraBehaviour>& fields);

    void InstallBindings(Container& container) override;

    Handle<Camera> cameraView;

private:
    const Camera& View() const override { return *cameraView; }
};

/// Binds `IViewCamera` to the one view that it makes over the camera it is given.
class InstallerCamera : public FeatureInstaller<InstallerCamera, Camera&> {
public:
    explicit InstallerCamera(Camera& camera);

    void InstallBindings(Container& container);

private:
    std::shared_ptr<ViewCamera> _viewCamera;
};

}  // namespace jigsaw::inline app
