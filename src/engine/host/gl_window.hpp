#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/host/sdl_subsystem.hpp"

struct SDL_Window;

namespace jigsaw::inline engine {

/// A window with an OpenGL ES 3 context, which is current for as long as the window lives.
/// Making one throws `std::runtime_error`, with a line for the player, when there is no display or no GL.
class GlWindow {
public:
    GlWindow(const std::string& title, Vector2Int size);

    /// A context that needs no display.
    static GlWindow Offscreen();

    SDL_Window* Native() const { return _window.get(); }
    /// The size to draw at, which on a dense display is more than the size that was asked for.
    Vector2Int PixelSize() const;
    std::string GraphicsDeviceName() const;
    void Swap();

private:
    GlWindow(const std::string& title, Vector2Int size, bool offscreen);

    std::optional<SdlSubsystem> _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

}  // namespace jigsaw::inline engine
