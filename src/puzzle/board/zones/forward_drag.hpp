// A drag on a tray item scrolls the tray until the finger leaves it upwards. Then the drag is handed to the
// item's piece, which from the next frame on is dragged like any other.
#pragma once

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Ignored for a piece that is already under a pointer.
struct RequestForwardDragToPuzzle {
    EcsEntity Entity;
    Vector2 PositionScreenMouse;
    /// Also presses the piece and starts its drag; otherwise it is only brought there.
    bool StartInput = false;
    /// The item, by whose height the piece is lifted above the finger if that is configured.
    Rect RectWorldPuzzleForOffset;
    /// From the finger to the piece if it is not, in pixels.
    Vector2 PositionOffsetFromEntity;
};

struct ComponentForwardingDrag {
    Vector2 positionScreen;
};

/// In the frame after the request.
struct SignalForwardedDrag {
    Vector2 positionScreen;
};

struct InstallerSystemsScrollForwardDrag : FeatureInstaller<InstallerSystemsScrollForwardDrag> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsInputPuzzleForwardDrag : FeatureInstaller<InstallerSystemsInputPuzzleForwardDrag> {
    void InstallBindings(Container& container);
};

/// Keeps the tray from scrolling while a piece is moved.
struct InstallerSystemsScrollEnabledDrag : FeatureInstaller<InstallerSystemsScrollEnabledDrag> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
