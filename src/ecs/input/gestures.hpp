// Two fingers on an input target, their spread, and the swipe that pans its content. Positions and distances
// are in world units. These systems run before the pointer's, so they see the drag of the previous frame.
#pragma once

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct ConfigGestureInputSpread {
    /// The change of the fingers' distance, as a share of it, beyond which a spread starts.
    float minPercentDistance = 0.06f;
};

struct ConfigGestureInputSwipe {
    float swipeRadiusDeadZone = 0.06f;
};

/// Takes two-finger gestures.
struct MarkerInputTargetGesture {};
struct MarkerInputTargetGestureSwipe {};

/// A transformable that the content must keep covering.
struct ComponentGestureContentBorder {
    EcsEntity EntityContentBorder;
};

struct FingerPair {
    float initialDistance = 0;
    Vector2 positionWorldA;
    Vector2 positionWorldB;
    float distanceWorld = 0;
};

struct ComponentDoubleTouchHeld : FingerPair {};
/// Its initial distance is the one at which the threshold was passed.
struct ComponentSpreadHeld : FingerPair {};
struct ComponentSwipeHeld {};

struct SignalGestureDoubleTouchStart {};
struct SignalGestureDoubleTouchHeld {};
struct SignalGestureDoubleTouchEnd {};
struct SignalGestureSpreadStart {};
struct SignalGestureSpreadHeld {};
struct SignalGestureSpreadEnd {};
struct SignalGestureSwipeStart {};
struct SignalGestureSwipeHeld {};
struct SignalGestureSwipeEnd {};

/// The shift that puts `content`, a world rectangle, back over the target's border. Zero without a border.
Vector2 CorrectionToBorder(const EcsEntity& target, const Rect& content);

/// The gestures' systems, then the zoom's. They need an `IViewCamera`.
struct InstallerSystemsInputGestures : FeatureInstaller<InstallerSystemsInputGestures> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
