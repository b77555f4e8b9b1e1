/*
 * Translates SDL events into the engine's device events, one at a time and without keeping state.
 * Mouse and finger positions both go through shares of the window, so they end in the same space:
 * pixels counted from the bottom left corner. An event that the game has no use for becomes
 * nothing.
 */
#include "engine/host/sdl_input.hpp"

#include <SDL.h>

namespace jigsaw::inline engine {
namespace {

using namespace device_event;

/// From shares of the window, measured from its top left corner.
Vector2 ToScreen(Vector2 share, const WindowMetrics& window) {
    // The y axis is flipped here. In a window of 400x800 pixels the share {0.25, 0.25} becomes
    // {100, 600}.
    return Vector2{share.x, 1 - share.y} * window.pixelSize;
}

// The mouse comes in window units, which on a dense display are fewer than the pixels, hence the
// division by `size` before scaling by `pixelSize`. With a size of 100x200 and 200x400 pixels, the
// corner {0, 0} is taken at its centre {0.5, 0.5} and lands on {1, 399}.
Vector2 MouseToScreen(int x, int y, const WindowMetrics& window) {
    const Vector2 pixelCenter = Vector2(Vector2Int{x, y}) + Vector2{0.5f, 0.5f};
    return ToScreen(pixelCenter / window.size, window);
}

std::optional<DeviceEvent> FromButton(const SDL_MouseButtonEvent& event, const WindowMetrics& window) {
    const auto change = [&](MouseButton button) {
        // Press and release share this path and are told apart by the state.
        return MouseButtonChange{button, event.state == SDL_PRESSED, MouseToScreen(event.x, event.y, window)};
    };
    switch (event.button) {
        case SDL_BUTTON_LEFT: return change(MouseButton::Left);
        case SDL_BUTTON_RIGHT: return change(MouseButton::Right);
        case SDL_BUTTON_MIDDLE: return change(MouseButton::Middle);
        default: return std::nullopt;
    }
}

std::optional<DeviceEvent> FromFinger(Finger::Action action, const SDL_TouchFingerEvent& event,
                                      const WindowMetrics& window) {
    // A touchpad's fingers are not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return std::nullopt;
    // SDL gives finger positions as shares of the window already, so they need no division. The
    // finger's id lets its later events be matched to the first.
    return Finger{action, event.fingerId, ToScreen({event.x, event.y}, window)};
}

std::optional<EditKey> ToEditKey(const SDL_KeyboardEvent& event) {
    // A Ctrl combination not listed here falls through to the second switch, so Ctrl+Left still
    // moves left, while Ctrl+B yields nothing.
    if (event.keysym.mod & KMOD_CTRL) {
        switch (event.keysym.sym) {
            case SDLK_a: return EditKey::SelectAll;
            case SDLK_c: return EditKey::Copy;
            case SDLK_x: return EditKey::Cut;
            case SDLK_v: return EditKey::Paste;
        }
    }
    switch (event.keysym.sym) {
        // Held down, it would otherwise back out of every screen.
        case SDLK_ESCAPE: return event.repeat ? std::nullopt : std::optional(EditKey::Escape);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Enter;
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        // Plain letters end here, because typed characters arrive separately as `SDL_TEXTINPUT`.
        default: return std::nullopt;
    }
}

std::optional<DeviceEvent> FromKey(const SDL_KeyboardEvent& event) {
    const std::optional<EditKey> key = ToEditKey(event);
    if (!key) return std::nullopt;
    // The mask covers both Shift keys, so either one sets the flag.
    return TextEntry(KeyStroke{*key, (event.keysym.mod & KMOD_SHIFT) != 0});
}

}  // namespace

std::optional<DeviceEvent> ToDeviceEvent(const SDL_Event& event, const WindowMetrics& window) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return MouseMove{MouseToScreen(event.motion.x, event.motion.y, window)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return FromButton(event.button, window);
        // The precise values keep the fractions of a smooth wheel or touchpad, which the integer
        // fields would lose.
        case SDL_MOUSEWHEEL: return Wheel{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN: return FromFinger(Finger::Action::Down, event.tfinger, window);
        case SDL_FINGERMOTION: return FromFinger(Finger::Action::Move, event.tfinger, window);
        case SDL_FINGERUP: return FromFinger(Finger::Action::Up, event.tfinger, window);
        case SDL_KEYDOWN: return FromKey(event.key);
        // Copied into a string, as the text lies inside the event, which the caller may reuse.
        case SDL_TEXTINPUT: return TextEntry(std::string(event.text.text));
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) return MouseLeave{};
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace jigsaw::inline engine
