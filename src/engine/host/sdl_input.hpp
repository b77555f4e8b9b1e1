#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/input/input_queue.hpp"

union SDL_Event;

namespace jigsaw::inline engine {

/// A window's size in the desktop's units, which mouse events use, and in pixels.
struct WindowMetrics {
    Vector2 size;
    Vector2 pixelSize;
};

/// What an event means as input, if anything.
std::optional<DeviceEvent> ToDeviceEvent(const SDL_Event& event, const WindowMetrics& window);

}  // namespace jigsaw::inline engine
