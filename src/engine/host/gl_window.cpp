/*
 * Opens an SDL window with an OpenGL ES 3 context, either on the desktop or on SDL's offscreen
 * driver. Both ways run through the private constructor, which starts video, then makes the
 * window, then the context, each needing the one before. A step that fails throws, and the members
 * already made clean up after themselves.
 */
#include "engine/host/gl_window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace jigsaw::inline engine {
namespace {

[[noreturn]] void FailWithoutGl() {
    throw std::runtime_error(fmt::format(
        "OpenGL ES 3 is not available; install your graphics driver or Mesa ({})", SDL_GetError()));
}

/// With no display to connect to, SDL settles for a driver that shows nothing.
bool FellBackToInvisibleDriver() {
    // SDL returns null here until video has started, so this must run after the subsystem is up.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named by the hint, or by its environment variable, was asked for and is accepted.
    // That is also how the offscreen path passes this check.
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy");
}

void StartVideo(std::optional<SdlSubsystem>& video, bool offscreen) {
    constexpr const char* NoDisplay =
        "there is no display to open a window on; set DISPLAY or WAYLAND_DISPLAY";
    if (offscreen) {
        // SDL reads the hint while video starts, so it must be set before `emplace`. The override
        // priority lets it win over the environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Nobody reads this window's events, so SDL must not turn Ctrl+C into one.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Through GLX a missing driver is an X error, which ends the process before we can say why.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    try {
        video.emplace(SDL_INIT_VIDEO);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{} ({})", NoDisplay, error.what()));
    }
    if (FellBackToInvisibleDriver()) throw std::runtime_error(NoDisplay);
}

}  // namespace

GlWindow::GlWindow(const std::string& title, Vector2Int size) : GlWindow(title, size, /*offscreen=*/false) {}

GlWindow GlWindow::Offscreen() {
    return GlWindow("", {1, 1}, /*offscreen=*/true);
}

// The members are destroyed in reverse order of declaration: context, window, then video.
// Reordering them in the class would delete the window or shut video down too early.
GlWindow::GlWindow(const std::string& title, Vector2Int size, bool offscreen)
    : _window(nullptr, SDL_DestroyWindow), _context(nullptr, SDL_GL_DeleteContext) {
    StartVideo(_video, offscreen);
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // The window starts hidden and nothing in this class shows it; that is left to the holder of
    // `Native()`.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                   size.y, flags));
    if (!_window) FailWithoutGl();
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context) FailWithoutGl();
}

Vector2Int GlWindow::PixelSize() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return size;
}

std::string GlWindow::GraphicsDeviceName() const {
    // Needs a current context: without one `glGetString` returns null, from which no string can be
    // made.
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(_window.get());
}

}  // namespace jigsaw::inline engine
