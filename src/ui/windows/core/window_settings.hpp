#pragma once

#include <string>

#include "engine/scene/canvas.hpp"
#include "ui/windows/core/window_object.hpp"

namespace jigsaw::inline ui {

/// The asset config/window_settings.
struct WindowSystemSettings {
    /// The depths that the windows of one layer share.
    struct Layer {
        std::string name;
        float minDepth = 0;
        float maxDepth = 0;
        float minZDepth = 0;
        float maxZDepth = 0;
    };

    static void Describe(Fields<WindowSystemSettings>& fields);

    int windowsPerLayer = 1000;

    /// The width of a layer's bands of camera depths and of z positions.
    struct Layers {
        float depthStep = 10;
        float zDepthStep = 1000;

        static void Describe(Fields<Layers>& fields);
    };

    /// For the objects that leave these to the settings.
    struct Components {
        RenderBehaviour renderBehaviourOnHidden = RenderBehaviour::HideSceneObject;

        static void Describe(Fields<Components>& fields);
    };

    /// For the windows whose render mode is `UseSettings`.
    struct CanvasSettings {
        CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
        bool pixelPerfect = false;

        static void Describe(Fields<CanvasSettings>& fields);
    };

    /// For the windows whose camera mode is `UseSettings`, `Orthographic` or `Perspective`; `UseSettings`
    /// takes the orthographic camera while `orthographicDefault` holds.
    struct CameraSettings {
        bool orthographicDefault = true;
        float orthographicSize = 5;
        float orthographicNearClippingPlane = 0.3f;
        float orthographicFarClippingPlane = 1000;
        /// The field of view, in degrees.
        float perspectiveSize = 60;
        float perspectiveNearClippingPlane = 0.01f;
        float perspectiveFarClippingPlane = 1000;

        static void Describe(Fields<CameraSettings>& fields);
    };

    Layers layers;
    Components components;
    // For the windows that leave these to the settings.
    CanvasSettings canvas;
    CameraSettings camera;

    /// Fills each object's `debugStateLog`.
    bool collectDebugInfo = false;

    Layer GetLayerInfo(int index) const;
};

}  // namespace jigsaw::inline ui
