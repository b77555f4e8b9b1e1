#include "ui/windows/core/window_settings.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/windows/layouts/layout_preferences.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowSystemSettings);

void WindowSystemSettings::Describe(Fields<WindowSystemSettings>& fields) {
    fields("windowsPerLayer", &WindowSystemSettings::windowsPerLayer);
    fields("depthStep", &WindowSystemSettings::depthStep);
    fields("zDepthStep", &WindowSystemSettings::zDepthStep);
    fields("renderBehaviourOnHidden", &WindowSystemSettings::renderBehaviourOnHidden);
    fields("renderMode", &WindowSystemSettings::renderMode);
    fields("orthographicSize", &WindowSystemSettings::orthographicSize);
    fields("layoutPreferences", &WindowSystemSettings::layoutPreferences);
    fields("collectDebugInfo", &WindowSystemSettings::collectDebugInfo);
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
