#include "engine/window.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ranges>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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
/// How long a window manager may take to frame a window, or to give its frame back after full screen.
constexpr std::uint64_t FramingMilliseconds = 2000;
/// A window that a manager keeps moving is left where it puts it.
constexpr int MostCorrections = 2;

GlWindow Open(const WindowOptions& options) {
    // Touches and the mouse are merged by the input queue, and must not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's defaults are those of a full-screen game.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The desktop finds the window's menu entry by its class. One set in the environment wins.
    if (!options.applicationId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.applicationId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.applicationId.c_str(), 0);
    }
    return GlWindow(options.title, options.size);
}

std::vector<RectInt> UsableDisplays() {
    std::vector<RectInt> displays;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(index, &usable) == 0)
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return displays;
}

/// Whether the program would be found on the PATH, as `execlp` looks for it.
bool IsOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    for (const auto folder : std::views::split(std::string_view(path ? path : "/bin:/usr/bin"), ':')) {
        const std::string_view name(folder.begin(), folder.end());
        const std::filesystem::path file = std::filesystem::path(name.empty() ? "." : name) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool TogglesFullscreen(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

RectInt PlaceOf(const GlWindow& window) {
    RectInt place;
    SDL_GetWindowPosition(window.Native(), &place.x, &place.y);
    SDL_GetWindowSize(window.Native(), &place.width, &place.height);
    return place;
}

WindowMetrics MetricsOf(const GlWindow& window) {
    Vector2Int size;
    SDL_GetWindowSize(window.Native(), &size.x, &size.y);
    return {size, window.PixelSize()};
}

/// Sleeps away what a frame leaves of its time. A late frame is not made up for.
class FramePacer {
public:
    void WaitForNextFrame(int framesPerSecond) {
        _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / framesPerSecond, Clock::now());
        std::this_thread::sleep_until(_due);
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _due = Clock::now();
};

}  // namespace

Window::Window(Host& host, const WindowOptions& options)
    : _host(host),
      _application(EngineLocal<ApplicationState>()),
      _window(Open(options)),
      _presentsOwed(PresentsAfterExposure),
      _keepsPlace(options.rememberPlace),
      _renderPhase(OnFramePhase(FramePhase::Render, {this, &Window::Draw})) {
    SDL_SetWindowMinimumSize(_window.Native(), SmallestWindow.x, SmallestWindow.y);
    const std::optional<WindowPlace> kept = _keepsPlace ? WindowPlace::Remembered() : std::nullopt;
    if (kept) {
        Restore(*kept);
    } else if (options.fitToDisplay) {
        FitToDisplay(options.size);
    }
    SetIcon(options.icon);
    const RectInt given = PlaceOf(_window);
    SDL_ShowWindow(_window.Native());
    SettleAt(given);
    FollowPlace();
    if (kept && kept->maximized) SDL_MaximizeWindow(_window.Native());
    if (kept && kept->fullscreen) SetFullscreen(true);
    SDL_GL_SetSwapInterval(1);
    _host.Resize(_window.PixelSize());

    DeviceState& device = EngineLocal<DeviceState>();
    device.graphicsDeviceName = _window.GraphicsDeviceName();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.Native()), &mode) == 0 &&
        mode.refresh_rate) {
        device.refreshRate = mode.refresh_rate;
    }
    AudioMixer::Instance().OpenSoundCard();
    _application.desktop = this;
}

Window::~Window() {
    _application.desktop = &_application.offscreenDesktop;
}

void Window::Run() {
    FramePacer pacer;
    while (!_host.IsQuitRequested()) {
        FollowTextEntry();
        for (SDL_Event event; SDL_PollEvent(&event);) Receive(event);
        Settle();
        _host.Step();
        pacer.WaitForNextFrame(_application.minimized ? MinimizedFrameRate : _application.targetFrameRate);
    }
    FollowPlace();
    _host.AnnounceQuit();
}

std::string Window::Clipboard() const {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool Window::OpenUrl(const std::string& url) {
    // SDL hands the address to this program, and tells nothing when there is none.
    if (!IsOnPath("xdg-open")) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(fmt::format("Cannot open a link: {}", SDL_GetError()));
    return false;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window.Native()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    FollowPlace();
    _settling.reset();
    if (fullscreen) _framedBeforeFullscreen = IsFramed();
    // A window manager that framed the window gives it full screen and takes it back to where it was. With
    // none the window would stay as it is, though SDL reports the display's size; so it is first made that
    // size.
    const bool managed = _framedBeforeFullscreen;
    SDL_Rect display;
    if (fullscreen && !managed &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window.Native()), &display) == 0) {
        SDL_SetWindowPosition(_window.Native(), display.x, display.y);
        SDL_SetWindowSize(_window.Native(), display.w, display.h);
    }
    const bool changed =
        SDL_SetWindowFullscreen(_window.Native(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if (!changed) Log::Warning(fmt::format("Cannot change to or from full screen: {}", SDL_GetError()));
    // Nor, without a window manager, would it come back from full screen; nor from that size if refused.
    if (fullscreen != changed && !_place.maximized) {
        if (!managed) {
            SDL_SetWindowSize(_window.Native(), _place.bounds.width, _place.bounds.height);
            SDL_SetWindowPosition(_window.Native(), _place.bounds.x, _place.bounds.y);
        }
        SettleAt(_place.bounds);
    }
    // A manager brings a window out of full screen unmaximised, though it went in maximised.
    if (!fullscreen && changed && _place.maximized) SDL_MaximizeWindow(_window.Native());
    FollowPlace();
}

void Window::SettleAt(const RectInt& bounds) {
    _settling = Settling{.bounds = bounds, .untilTicks = SDL_GetTicks64() + FramingMilliseconds};
}

void Window::EndSettling() {
    _settling.reset();
    _asked.reset();
    FollowPlace();
}

void Window::Settle() {
    if (!_settling) return;
    const Uint32 flags = SDL_GetWindowFlags(_window.Native());
    const bool windowed =
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) ==
        0;
    if (!windowed || SDL_GetTicks64() > _settling->untilTicks) return EndSettling();
    // Until the frame is known, where SDL says the window stands is only where it was asked to.
    const std::optional<FrameEdges> frame = Frame();
    if (!frame) return;
    // A size that the screen holds may not leave room for the frame.
    if (_asked) FitFrame(*frame);
    // Only the manager's own slip is mended. Any other place was chosen by the player or the manager.
    const RectInt wanted = _settling->bounds;
    const RectInt at = PlaceOf(_window);
    const bool slipped = IsSlipped(at);
    if (!slipped) {
        // Where it was asked to stand, the manager may still slip it. A window that has not yet its size has
        // not been placed yet: a manager that unmaximises it may tell the new state before the new place.
        if (at != wanted && at.Size() == wanted.Size()) EndSettling();
        return;
    }
    if (_settling->corrections == MostCorrections) return EndSettling();
    ++_settling->corrections;
    SDL_SetWindowPosition(_window.Native(), wanted.x, wanted.y);
}

bool Window::IsSlipped(const RectInt& at) const {
    if (!_settling) return false;
    const std::optional<FrameEdges> frame = Frame();
    const RectInt& wanted = _settling->bounds;
    return frame && at.Min() == wanted.Min() + frame->topLeft && at.Size() == wanted.Size();
}

std::optional<Window::FrameEdges> Window::Frame() const {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(_window.Native(), &top, &left, &bottom, &right) != 0) return std::nullopt;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return std::nullopt;
    return FrameEdges{{left, top}, {right, bottom}};
}

bool Window::IsFramed() const {
    return Frame().has_value();
}

void Window::FitToDisplay(Vector2Int size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(_window.Native()), &usable) != 0) return;
    _asked = size;
    const Vector2Int fitted = FitInto(size, {usable.w, usable.h});
    if (fitted != size) TellFitted(size);
    SDL_SetWindowSize(_window.Native(), fitted.x, fitted.y);
    SDL_SetWindowPosition(_window.Native(), usable.x + (usable.w - fitted.x) / 2,
                          usable.y + (usable.h - fitted.y) / 2);
}

void Window::FitFrame(const FrameEdges& frame) {
    const Vector2Int asked = *std::exchange(_asked, std::nullopt);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(_window.Native()), &usable) != 0) return;
    const Vector2Int room = Vector2Int{usable.w, usable.h} - frame.topLeft - frame.bottomRight;
    const RectInt at = PlaceOf(_window);
    if (at.width <= room.x && at.height <= room.y) return;
    const Vector2Int fitted = FitInto(asked, room);
    TellFitted(asked);
    const RectInt bounds{usable.x + frame.topLeft.x + (room.x - fitted.x) / 2,
                         usable.y + frame.topLeft.y + (room.y - fitted.y) / 2, fitted.x, fitted.y};
    SDL_SetWindowSize(_window.Native(), bounds.width, bounds.height);
    SDL_SetWindowPosition(_window.Native(), bounds.x, bounds.y);
    _settling->bounds = bounds;
}

void Window::TellFitted(Vector2Int asked) {
    if (std::exchange(_toldFitted, true)) return;
    Log::Info(fmt::format("The screen cannot hold a window of {}x{}, so it is made smaller to fit", asked.x,
                          asked.y));
}

void Window::Restore(const WindowPlace& place) {
    const RectInt bounds = PlaceOnDisplays(place.bounds, UsableDisplays());
    SDL_SetWindowSize(_window.Native(), bounds.width, bounds.height);
    SDL_SetWindowPosition(_window.Native(), bounds.x, bounds.y);
}

void Window::FollowPlace() {
    const Uint32 flags = SDL_GetWindowFlags(_window.Native());
    // A minimised window comes back as it was.
    if (flags & SDL_WINDOW_MINIMIZED) return;
    WindowPlace place = _place;
    place.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // Full screen leaves a maximised window maximised.
    if (!place.fullscreen) place.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // A slip is not the place: the window may be maximised before it is put right.
    if (!place.fullscreen && !place.maximized) {
        const RectInt at = PlaceOf(_window);
        place.bounds = IsSlipped(at) ? _settling->bounds : at;
    }
    if (place == _place) return;
    _place = place;
    if (_keepsPlace) _place.Remember();
}

void Window::SetIcon(const std::string& address) {
    const std::shared_ptr<Texture> texture = Assets::Load<Texture>(address);
    const Bitmap& picture = texture->Pixels();
    Bitmap topFirst(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        std::copy_n(&picture.At(0, y), picture.Width(), &topFirst.At(0, picture.Height() - 1 - y));
    }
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
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && Receive(event.key)) return;
    if (std::optional<DeviceEvent> input = ToDeviceEvent(event, MetricsOf(_window)))
        PushDeviceEvent(*std::move(input));
}

void Window::Receive(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _presentsOwed = PresentsAfterExposure;
            FollowPlace();
            return _host.Resize(_window.PixelSize());
        case SDL_WINDOWEVENT_MOVED: return FollowPlace();
        case SDL_WINDOWEVENT_MINIMIZED: return _host.SetMinimized(true);
        case SDL_WINDOWEVENT_RESTORED:
            // A manager unmaximises a window to where it framed it: lower by the title bar if the window was
            // maximised before it had been put right. So it is put right now.
            if (_place.maximized && !IsFullscreen()) SettleAt(_place.bounds);
            [[fallthrough]];
        case SDL_WINDOWEVENT_MAXIMIZED: FollowPlace(); [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN: _host.SetMinimized(false); [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED: _presentsOwed = PresentsAfterExposure; return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Wayland does not report the end of a minimising.
            _host.SetMinimized(false);
            return _host.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return _host.SetFocused(false);
    }
}

bool Window::Receive(const SDL_KeyboardEvent& event) {
    if (!TogglesFullscreen(event.keysym)) return false;
    if (event.type == SDL_KEYDOWN && !event.repeat) SetFullscreen(!IsFullscreen());
    return true;
}

void Window::FollowTextEntry() {
    // Left on, an input method would swallow keys, and a tablet would show its keyboard.
    const bool wanted = Input::IsTextEntryActive();
    if (wanted != static_cast<bool>(SDL_IsTextInputActive()))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::Draw() {
    if (_application.minimized) return;
    if (!_renderer.Draw() && _presentsOwed == 0) return;
    _presentsOwed = std::max(_presentsOwed - 1, 0);
    _renderer.Present();
    _window.Swap();
}

bool ShowErrorMessage(const std::string& title, const std::string& message) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view named = driver ? driver : "";
    if (named == "offscreen" || named == "dummy") return false;
    // Without either, SDL would look for a display that cannot be there; with one, it gives up at once if
    // nothing answers.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace jigsaw::inline engine
