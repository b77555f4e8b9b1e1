// Scales the content of an input target about a pivot, by a spread, the mouse wheel or a request, and keeps
// it over its border.
#pragma once

#include "engine/core/math.hpp"
#include "engine/entity/entity.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct ConfigInputZoom {
    bool zoomActive = true;  ///< Travels with the target; the zoom systems do not read it.
    float zoomMin = 1;
    float zoomMax = 1;
    float zoomInitial = 1;

    static void Describe(Fields<ConfigInputZoom>& fields);

    /// The minimum wins over a smaller maximum.
    float Limit(float scale) const { return std::max(std::min(scale, zoomMax), zoomMin); }
};

/// The content lies within the zoom node, which is the one that is scaled. The border lies outside it.
struct ConfigInputZoomTarget {
    int layerInput = 0;
    Handle<RectTransform> rectNodeViewport;
    Handle<RectTransform> rectNodeZoom;
    Handle<RectTransform> rectNodeContent;
    Handle<RectTransform> rectNodeContentBorder;

    static void Describe(Fields<ConfigInputZoomTarget>& fields);
};

struct MarkerInputTargetZoom {
    ecs::ConfigInputZoom ConfigInputZoom;
    EcsEntity EntityZoom;
    EcsEntity EntityContent;
};

struct ComponentZoomScale {
    float initialScaleFromAwake = 1;
    float zoomScale = 1;
};

/// From a zoom's start to its end.
struct ComponentZoomHeld {
    float ZoomOnStart = 1;
};

/// Where the content lies unzoomed, in the world: what a pivot is a share of. Each zoom takes it anew, since
/// the window may have been resized.
struct ComponentZoomContentInitial {
    Rect contentInitial;
};

struct ComponentZoomSpread {
    float zoomOnSpreadStart = 1;
};

/// Present during a burst of turns of the wheel, which counts as one zoom.
struct ComponentZoomWheel {
    float scaleTo = 1;
    Vector2 pivot;
    float secondsSinceTurn = 0;
};

/// Its time stays 0, so that each frame covers a share of what remains.
struct ComponentAnimationZoom {
    float scaleTo = 1;
    float timeElapsedSec = 0;
};

struct SignalZoomStart {};
struct SignalZoomHeld {};

struct SignalZoomEnd {
    float ZoomDelta = 0;  ///< Positive after zooming in.
};

/// Glides to that scale, within the limits, about the middle. It waits while any target is held.
struct RequestZoomScale {
    EcsEntity Entity;
    float ZoomScale = 1;
};

/// Applies the target's scale to its views.
struct RequestPositionZoomContent {
    EcsEntity Entity;
    Vector2 ZoomPivot;
};

struct ExtensionsGestures {
    static EcsEntity CreateEntityZoomAndSwipeTarget(EcsWorld& world,
                                                    const ConfigInputZoomTarget& configInputZoomTarget,
                                                    const ConfigInputZoom& configInputZoom);
    /// Has no border, and cannot be panned.
    static EcsEntity CreateEntityZoomTarget(EcsWorld& world,
                                            const ConfigInputZoomTarget& configInputZoomTarget,
                                            const ConfigInputZoom& configInputZoom);
    static void SetEntityZoomTarget(const EcsEntity& entity, const EcsEntity& entityZoom,
                                    const EcsEntity& entityContent, const ConfigInputZoom& configInputZoom);

    static void SetZoomStart(const EcsEntity& entity);
    static void SetZoomHeld(const EcsEntity& entity, float scale, Vector2 zoomPivot);
    static void SetZoomEnd(const EcsEntity& entity);
};

/// The second half of `InstallerSystemsInputGestures`.
void BindSystemsZoom(Container& container);

}  // namespace jigsaw::inline ecs
