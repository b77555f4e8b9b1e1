#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, or the mouse while its left button is down.
/// Positions are screen pixels from the bottom left corner.
struct Touch {
    /// The lowest number that was free when the touch began.
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class MouseButton { Left, Right, Middle };

enum class EditKey { Escape, Enter, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste };

struct KeyStroke {
    EditKey key = EditKey::Escape;
    bool shift = false;
};

/// Typed text (UTF-8) or an editing key.
using TextEntry = std::variant<std::string, KeyStroke>;

/// What the player does in this frame. It changes once, in the frame's input phase, so every reader sees the
/// same.
///
/// A touch has one phase in a frame: a press, a move and a release that arrive together are spread over
/// three. The left mouse button is also a touch, and the first finger is also the left mouse button. While an
/// `InputCapture` lives, the game sees no input at all.
struct Input {
    /// Oldest first, including those that end in this frame. Valid until the next frame.
    static std::span<const Touch> Touches();
    static int TouchCount();

    /// When off, a finger that lands while another is down is ignored until it is lifted. On by default.
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vector2 MousePosition();
    static bool IsMouseHeld(MouseButton button = MouseButton::Left);
    static bool WasMousePressed(MouseButton button = MouseButton::Left);
    static bool WasMouseReleased(MouseButton button = MouseButton::Left);

    /// Notches turned at `MousePosition()`; y is positive away from the player, x to the right.
    /// Zero when an `IWheelHandler` took them, so that scrolling a list never zooms what lies beneath it.
    static Vector2 WheelDelta();

    /// The back key, which is Escape.
    static bool WasBackPressed();

    /// While text entry is active, typing arrives in `TextEntries()` and Escape is an editing key, not the
    /// back key.
    static bool IsTextEntryActive();
    static void SetTextEntryActive(bool active);
    /// In the order typed. Valid until the next frame.
    static std::span<const TextEntry> TextEntries();
};

}  // namespace jigsaw::inline engine
