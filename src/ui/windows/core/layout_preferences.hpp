#pragma once

#include <vector>

#include "engine/scene/canvas.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {

/// The settings of a canvas scaler; `CanvasScalerData::Default` is constant pixel size at the scale factor 1.
using CanvasScalerData = CanvasScaling;

struct WindowLayoutPreferences {
    static void Describe(Fields<WindowLayoutPreferences>& fields);

    CanvasScalerData canvasScalerData;

    void Apply(CanvasScaler& scaler) const { scaler.SetScaling(canvasScalerData); }
};

struct TargetWindowLayoutPreferences {
    static void Describe(Fields<TargetWindowLayoutPreferences>& fields);

    WindowSystemTargets target;
    WindowLayoutPreferences layoutPreferences;
};

/// An asset that says how a layout's canvas is scaled on each device.
struct ContainerWindowLayoutPreferences {
    static void Describe(Fields<ContainerWindowLayoutPreferences>& fields);

    WindowLayoutPreferences preferencesDefault{CanvasScalerData::Default};
    /// The first that fits wins.
    std::vector<TargetWindowLayoutPreferences> overrides;

    const WindowLayoutPreferences& GetLayoutPreferences(const TargetData& data) const;
};

}  // namespace jigsaw::inline ui
