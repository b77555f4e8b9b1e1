#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace jigsaw::inline engine {

/// In pixels.
struct WindowSize {
    int width = 540;
    int height = 960;

    bool operator==(const WindowSize&) const = default;
};

/// A window with an OpenGL ES 3 context, which is current for as long as the window lives.
/// Making one throws `std::runtime_error`, with a line for the player, when there is no display or no GL.
class GlWindow {
public:
    GlWindow(const std::string& title, WindowSize size);

    /// A context that needs no display.
    static GlWindow Offscreen();

    SDL_Window* Native() const { return _window.get(); }
    /// The size to draw at, which on a dense display is more than the size that was asked for.
    WindowSize PixelSize() const;
    std::string GraphicsDeviceName() const;
    void Swap();

private:
    /// SDL's video subsystem, which counts its users.
    struct Video {
        explicit Video(bool offscreen);
        Video(const Video&) = delete;
        ~Video();
    };

    GlWindow(const std::string& title, WindowSize size, bool offscreen);

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

}  // namespace jigsaw::inline engine
