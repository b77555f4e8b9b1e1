#include "ui/windows/core/window_settings.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/layout_preferences.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowSystemSettings);

void WindowSystemSettings::Describe(Fields<WindowSystemSettings>& fields) {
    fields("windowsPerLayer", &WindowSystemSettings::windowsPerLayer);
    fields("depthStep", &WindowSystemSettings::depthStep);
    fields("zDepthStep", &WindowSystemSettings::zDepthStep);
    fields("renderBehaviourOnHidden", &WindowSystemSettings::renderBehaviourOnHidden);
    fields("canvas", &WindowSystemSettings::canvas);
    fields("camera", &WindowSystemSettings::camera);
    fields("layoutPreferences", &WindowSystemSettings::layoutPreferences);
    fields("collectDebugInfo", &WindowSystemSettings::collectDebugInfo);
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
    return {.name = std::to_string(index),
            .minDepth = depthStep * layer,
            .maxDepth = depthStep + depthStep * layer + sign,
            .minZDepth = zDepthStep * layer,
            .maxZDepth = zDepthStep + zDepthStep * layer + sign};
}

}  // namespace jigsaw::inline ui
