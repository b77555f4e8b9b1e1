#pragma once

#include <optional>
#include <span>

#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

/// Where the window stood when the game last ran, so that it opens there again. It is kept in the
/// preferences, under "Window"; members may be added, but none renamed.
struct WindowPlace {
    /// The window's size and place when it was last neither in full screen, maximised nor minimised, in the
    /// desktop's coordinates.
    RectInt bounds;
    bool maximized = false;
    bool fullscreen = false;

    static void Describe(Fields<WindowPlace>& fields);

    /// Nothing if no place was kept. One that cannot be read is logged and treated as none.
    static std::optional<WindowPlace> Remembered();
    /// Seen by `Remembered` at once; on the disk with the next save of the preferences.
    void Remember() const;

    bool operator==(const WindowPlace&) const = default;
};

/// Moves a window, shrinking it where it must, until all of it lies on one display: the one that it overlaps
/// most, or else the one nearest to it, so that a display which has gone takes no window with it.
/// `displays` are the parts of each that windows may use; with none, the window is left as it is.
RectInt PlaceOnDisplays(RectInt window, std::span<const RectInt> displays);

/// The size itself if `room` holds it, or else the largest of its shape that `room` holds.
Vector2Int FitInto(Vector2Int size, Vector2Int room);

}  // namespace jigsaw::inline engine
