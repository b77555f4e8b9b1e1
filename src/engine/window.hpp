#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/host/application_state.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/host/window_place.hpp"
#include "engine/render/renderer.hpp"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace jigsaw::inline engine {

class Host;

struct WindowOptions {
    std::string title;
    /// The address of a picture.
    std::string icon;
    /// The desktop's name for the program, by which it finds the program's menu entry and icon. Empty, the
    /// name of the program serves.
    std::string applicationId;
    Vector2Int size;
    /// Shrinks the window, keeping its shape, if the display is too small for it.
    bool fitToDisplay = true;
    /// Opens the window as large and where it was at the last quit, moved onto the displays that are there
    /// now, and in full screen if it was; `size` serves the first start. Kept in the preferences.
    bool rememberPlace = false;
};

/// Shows a host on the desktop and feeds it the desktop's events. F11 and Alt+Enter take it in and out of
/// full screen. Making one throws as `GlWindow` does.
class Window final : public IDesktop {
public:
    Window(Host& host, const WindowOptions& options);
    ~Window() override;

    /// Runs frames until the game asks to quit, the window is closed, or SIGINT or SIGTERM arrives.
    void Run();

    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);

private:
    void FitToDisplay(Vector2Int size);
    struct FrameEdges {
        Vector2Int topLeft;
        Vector2Int bottomRight;
    };
    /// Shrinks the window that `FitToDisplay` placed until the screen holds its frame too.
    void FitFrame(const FrameEdges& frame);
    /// Says once that the size asked for was too large.
    void TellFitted(Vector2Int asked);
    void Restore(const WindowPlace& place);
    /// Notes the window's size, place and state.
    void FollowPlace();
    /// Asks for the window to stand at `bounds` until the window manager has framed it.
    void SettleAt(const RectInt& bounds);
    void Settle();
    void EndSettling();
    /// Whether the frame stands where the window was asked to stand, and so the window lower and to the right
    /// by the frame's edges.
    bool IsSlipped(const RectInt& at) const;
    /// Whether the window manager has drawn a frame around the window.
    bool IsFramed() const;
    /// The frame's edges around the window, once it has one: the left edge and the title bar, then the right
    /// and the bottom edges.
    std::optional<FrameEdges> Frame() const;
    void SetIcon(const std::string& address);
    void Receive(const SDL_Event& event);
    void Receive(const SDL_WindowEvent& event);
    /// Whether the key was the window's own.
    bool Receive(const SDL_KeyboardEvent& event);
    void FollowTextEntry();
    void Draw();

    Host& _host;
    ApplicationState& _application;
    GlWindow _window;
    Renderer _renderer;
    int _presentsOwed;
    /// What the window comes back to from full screen, and what is kept if `_keepsPlace`.
    WindowPlace _place;
    bool _keepsPlace;
    /// A place given to the window while its frame was unknown: before the window manager had framed it, or
    /// while it was taking the frame away or giving it back. The frame then stands there instead, and the
    /// window lower by the title bar's height; so once the frame is known, the window is placed again.
    struct Settling {
        RectInt bounds;
        std::uint64_t untilTicks = 0;
        int corrections = 0;
    };
    std::optional<Settling> _settling;
    /// The size that the window was opened at, until its frame is known.
    std::optional<Vector2Int> _asked;
    bool _toldFitted = false;
    /// Whether the window had a frame when it last went into full screen, which takes the frame away.
    bool _framedBeforeFullscreen = false;
    Subscription _renderPhase;
};

/// Tells the player in a box of the desktop's own why the game must stop, and returns once they have closed
/// it. Someone who started the game from a menu sees no terminal. Returns false at once where nobody could
/// see the box: without a display, or with the offscreen or dummy video driver of tests and the driver.
bool ShowErrorMessage(const std::string& title, const std::string& message);

}  // namespace jigsaw::inline engine
