/*
 * Opens the desktop window, passes its events to the host and the input queue, and paces the
 * frames. Run repeats one cycle: match SDL's text input to the game, drain SDL's events, step the
 * host, then sleep until the next frame is due. Drawing is not called from that loop but by the
 * render phase, to which the constructor subscribes. The window also stands in ApplicationState as
 * the desktop for clipboard and links, and its destructor puts the offscreen one back.
 */
#include "engine/host/window.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/command_line.hpp"
#include "engine/host/device.hpp"
#include "engine/host/host.hpp"
#include "engine/host/sdl_input.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {
namespace {

/// Enough for the stand-ins, and to notice that the window is back.
constexpr int MinimizedFrameRate = 10;
/// A driver may notice a window's new size only with a swap, so the first picture after one can be out of
/// place.
constexpr int PresentsAfterExposure = 3;
/// Leaves room for the title bar.
constexpr float LargestShareOfDisplay = 0.92f;

GlWindow Open(const WindowOptions& options) {
    // Touches and the mouse are merged by the input queue, and must not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's defaults are those of a full-screen game.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Keeps the desktop's compositor running, which SDL would otherwise ask X11 to bypass.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Comes after the hints, as SDL reads some of them only while it starts video or makes a
    // window.
    return GlWindow(options.title, options.size);
}

// The two sizes differ on a scaled display: at a scale of two, 800 by 600 units are 1600 by 1200
// pixels.
WindowMetrics MetricsOf(const GlWindow& window) {
    Vector2Int size;
    SDL_GetWindowSize(window.Native(), &size.x, &size.y);
    return {size, window.PixelSize()};
}

/// Sleeps away what a frame leaves of its time. A late frame is not made up for.
class FramePacer {
public:
    void WaitForNextFrame(int framesPerSecond) {
        // At 50 frames a second the step is 20 ms. If the last frame was due at 100 ms and it is
        // now 115, this sleeps until 120; if it is now 130, it goes on at once and counts from
        // 130. The rate must not be zero, as it divides.
        _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / framesPerSecond, Clock::now());
        std::this_thread::sleep_until(_due);
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _due = Clock::now();
};

}  // namespace

// The render phase is subscribed to last, when the renderer, the window and the count that Draw
// uses are all built.
Window::Window(Host& host, const WindowOptions& options)
    : _host(host),
      _application(EngineLocal<ApplicationState>()),
      _window(Open(options)),
      _presentsOwed(PresentsAfterExposure),
      _renderPhase(OnFramePhase(FramePhase::Render, {this, &Window::Draw})) {
    SDL_SetWindowMinimumSize(_window.Native(), SmallestWindow.x, SmallestWindow.y);
    if (options.fitToDisplay) FitToDisplay(options.size);
    SetIcon(options.icon);
    SDL_ShowWindow(_window.Native());
    // Swap waits for the display's refresh. Frames that are not swapped are held back by the pacer
    // alone.
    SDL_GL_SetSwapInterval(1);
    _host.Resize(_window.PixelSize());

    DeviceState& device = EngineLocal<DeviceState>();
    device.graphicsDeviceName = _window.GraphicsDeviceName();
    SDL_DisplayMode mode;
    // SDL gives a refresh rate of zero when it does not know it; the device then keeps the rate it
    // had.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.Native()), &mode) == 0 &&
        mode.refresh_rate) {
        device.refreshRate = mode.refresh_rate;
    }
    AudioMixer::Instance().OpenSoundCard();
    // Done last: if a step above throws, the destructor does not run, and the application would be
    // left with a pointer to a dead window.
    _application.desktop = this;
}

Window::~Window() {
    _application.desktop = &_application.offscreenDesktop;
}

void Window::Run() {
    FramePacer pacer;
    while (!_host.IsQuitRequested()) {
        // Comes before the polling, so that this frame's key events already follow what the last
        // frame asked for.
        FollowTextEntry();
        for (SDL_Event event; SDL_PollEvent(&event);) Receive(event);
        _host.Step();
        pacer.WaitForNextFrame(_application.minimized ? MinimizedFrameRate : _application.targetFrameRate);
    }
    _host.AnnounceQuit();
}

std::string Window::Clipboard() const {
    // SDL hands over the text's memory, which must go back through SDL_free.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void Window::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(fmt::format("Cannot open a link: {}", SDL_GetError()));
}

// Scales by the tighter side and never enlarges. With 1280 by 720 usable, a window of 1920 by 1080
// gets the factor 0.613 and becomes 1178 by 662, then is centred at 51, 29 within the usable part.
// If SDL cannot tell the bounds, size and place stay as they are.
void Window::FitToDisplay(Vector2Int size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(_window.Native()), &usable) != 0) return;
    const Vector2 room = Vector2(Vector2Int{usable.w, usable.h}) * LargestShareOfDisplay / size;
    const Vector2Int fitted = RoundToInt(Vector2(size) * std::min({room.x, room.y, 1.f}));
    SDL_SetWindowSize(_window.Native(), fitted.x, fitted.y);
    SDL_SetWindowPosition(_window.Native(), usable.x + (usable.w - fitted.x) / 2,
                          usable.y + (usable.h - fitted.y) / 2);
}

void Window::SetIcon(const std::string& address) {
    const std::shared_ptr<Texture> texture = Assets::Load<Texture>(address);
    const Bitmap& picture = texture->Pixels();
    // Bitmap rows run from the bottom up and SDL's from the top down, so the rows are copied in
    // reverse.
    Bitmap topFirst(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        std::copy_n(&picture.At(0, y), picture.Width(), &topFirst.At(0, picture.Height() - 1 - y));
    }
    // The surface only points into `topFirst`, which must outlive it. SDL keeps its own copy of
    // the icon, so both may go afterwards.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(topFirst.Pixels().data(), topFirst.Width(), topFirst.Height(), 32,
                                           topFirst.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(_window.Native(), surface);
    SDL_FreeSurface(surface);
    Assets::Release(texture);
}

void Window::Receive(const SDL_Event& event) {
    if (event.type == SDL_QUIT) Application::Quit();
    if (event.type == SDL_WINDOWEVENT) Receive(event.window);
    // The sizes are asked for anew with each event, since an earlier one in the same batch may
    // have changed them.
    if (std::optional<DeviceEvent> input = ToDeviceEvent(event, MetricsOf(_window)))
        PushDeviceEvent(*std::move(input));
}

void Window::Receive(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for a change made by the program as well as for one made by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _presentsOwed = PresentsAfterExposure;
            return _host.Resize(_window.PixelSize());
        case SDL_WINDOWEVENT_MINIMIZED: return _host.SetMinimized(true);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: _host.SetMinimized(false); [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED: _presentsOwed = PresentsAfterExposure; return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Wayland does not report the end of a minimising.
            _host.SetMinimized(false);
            return _host.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return _host.SetFocused(false);
    }
}

void Window::FollowTextEntry() {
    // Left on, an input method would swallow keys, and a tablet would show its keyboard.
    const bool wanted = Input::IsTextEntryActive();
    // SDL is called only on a change, not once a frame.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive()))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::Draw() {
    if (_application.minimized) return;
    // The renderer is asked first, even while presents are owed. If it returns false and none is
    // owed, the swap is skipped and the last picture stays. After a resize, three frames are
    // presented whether or not anything changed.
    if (!_renderer.Draw() && _presentsOwed == 0) return;
    _presentsOwed = std::max(_presentsOwed - 1, 0);
    _renderer.Present();
    _window.Swap();
}

}  // namespace jigsaw::inline engine
