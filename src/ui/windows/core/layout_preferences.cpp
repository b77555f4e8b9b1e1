/*
 * Picks how a canvas is scaled for the device at hand, from overrides tried in their written order
 * and a default that answers when none of them fits.
 */
#include "ui/windows/core/layout_preferences.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

void WindowLayoutPreferences::Describe(Fields<WindowLayoutPreferences>& fields) {
    fields("canvasScalerData", &WindowLayoutPreferences::canvasScalerData);
}

void TargetWindowLayoutPreferences::Describe(Fields<TargetWindowLayoutPreferences>& fields) {
    fields("target", &TargetWindowLayoutPreferences::target);
    fields("layoutPreferences", &TargetWindowLayoutPreferences::layoutPreferences);
}

JIGSAW_TYPE(ContainerWindowLayoutPreferences);

void ContainerWindowLayoutPreferences::Describe(Fields<ContainerWindowLayoutPreferences>& fields) {
    fields("preferencesDefault", &ContainerWindowLayoutPreferences::preferencesDefault);
    fields("overrides", &ContainerWindowLayoutPreferences::overrides);
}

const WindowLayoutPreferences& ContainerWindowLayoutPreferences::GetLayoutPreferences(
    const TargetData& data) const {
    // If two overrides both fit the device, the one written earlier is returned, so a narrow
    // target has to stand before a broader one. The reference points into this container and lasts
    // no longer than the entry.
    for (const TargetWindowLayoutPreferences& candidate : overrides) {
        if (candidate.target.IsValid(data)) return candidate.layoutPreferences;
    }
    return preferencesDefault;
}

}  // namespace jigsaw::inline ui
