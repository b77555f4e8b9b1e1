// Drags of input targets: by a held pointer that has moved far enough, or by code. All positions are pixels.
#pragma once

#include "engine/core/math.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

struct ConfigInputDrag {
    /// The square of the distance from the press at which a drag starts.
    float deltaInputFromStartMagnitude = 100;
};

struct ComponentPointerDragging {
    Vector2 positionDragScreen;
    Vector2 positionDragScreenStart;
    /// From the press to the target's pivot. Added to the pointer, it keeps the grip point under the finger.
    Vector2 PositionOffsetFromEntity;
};

/// The drag is played by code, and no release ends it.
struct ComponentSimulateDrag {
    Vector2 positionScreenFrom;
    Vector2 positionScreenTo;
    float timeElapsedSec = 0;
    float duration = 0;
    float progress = 0;
};

struct SignalPointerDragStart {
    Vector2 PositionScreen;
};

/// Only in frames with movement, the first included.
struct SignalPointerDragging {
    Vector2 PositionScreen;
};

/// At the last moved position, on a release or a cancel.
struct SignalPointerDragEnd {
    Vector2 PositionScreen;
    Vector2 PositionOffsetFromEntity;
};

/// Starts without a threshold. To follow the pointer it needs a `RequestInputPointerDown` too.
struct RequestInputDragStart {
    Vector2 PositionScreenMouse;
    EcsEntity Entity;
    Vector2 OffsetFromEntity;
};

struct RequestSimulateDrag {
    EcsEntity Entity;
    Vector2 PositionScreenFrom;
    Vector2 PositionScreenTo;
    float Duration = 0;
    Vector2 OffsetFromEntity;
};

/// The second half of `InstallerSystemsInput`.
void BindSystemsDrag(Container& container);

}  // namespace jigsaw::inline ecs
