#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

/// The surface that the game draws on, in real pixels from its bottom left corner. The host keeps it
/// current; without one it is 540 x 960 at 240 dots an inch.
class Screen {
public:
    /// A change makes the whole screen the safe area.
    static void Set(int width, int height, float dpi);
    static void SetSafeArea(const Rect& area);

    static int Width();
    static int Height();
    static Vector2 Size();
    static float Dpi();
    /// What no notch or system bar covers.
    static Rect SafeArea();

    /// Raised when any of the above changed, after the canvases have followed.
    static Event<>& OnChanged();
};

}  // namespace jigsaw::inline engine
