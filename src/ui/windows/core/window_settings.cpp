#include "ui/windows/core/window_settings.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowSystemSettings);

void WindowSystemSettings::Describe(Fields<WindowSystemSettings>& fields) {
    fields("windowsPerLayer", &WindowSystemSettings::windowsPerLayer);
    fields("layers", &WindowSystemSettings::layers);
    fields("components", &WindowSystemSettings::components);
    fields("canvas", &WindowSystemSettings::canvas);
    fields("camera", &WindowSystemSettings::camera);
    fields("collectDebugInfo", &WindowSystemSettings::collectDebugInfo);
}

void WindowSystemSettings::Layers::Describe(Fields<Layers>& fields) {
    fields("depthStep", &Layers::depthStep);
    fields("zDepthStep", &Layers::zDepthStep);
}

void WindowSystemSettings::Components::Describe(Fields<Components>& fields) {
    fields("renderBehaviourOnHidden", &Components::renderBehaviourOnHidden);
}

void WindowSystemSettings::CanvasSettings::Describe(Fields<CanvasSettings>& fields) {
    fields("renderMode", &CanvasSettings::renderMode);
    fields("pixelPerfect", &CanvasSettings::pixelPerfect);
}

void WindowSystemSettings::CameraSettings::Describe(Fields<CameraSettings>& fields) {
    fields("orthographicDefault", &CameraSettings::orthographicDefault);
    fields("orthographicSize", &CameraSettings::orthographicSize);
    fields("orthographicNearClippingPlane", &CameraSettings::orthographicNearClippingPlane);
    fields("orthographicFarClippingPlane", &CameraSettings::orthographicFarClippingPlane);
    fields("perspectiveSize", &CameraSettings::perspectiveSize);
    fields("perspectiveNearClippingPlane", &CameraSettings::perspectiveNearClippingPlane);
    fields("perspectiveFarClippingPlane", &CameraSettings::perspectiveFarClippingPlane);
}

WindowSystemSettings::Layer WindowSystemSettings::GetLayerInfo(int index) const {
    const auto layer = static_cast<float>(index);
    const float sign = index >= 0 ? 1 : -1;
    const auto [depthStep, zDepthStep] = layers;
    return {.name = std::to_string(index),
            .minDepth = depthStep * layer,
            .maxDepth = depthStep + depthStep * layer + sign,
            .minZDepth = zDepthStep * layer,
            .maxZDepth = zDepthStep + zDepthStep * layer + sign};
}

}  // namespace jigsaw::inline ui
