#pragma once

#include <string>

#include "engine/host/application_state.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"

union SDL_Event;
struct SDL_WindowEvent;

namespace jigsaw::inline engine {

class Host;

struct WindowOptions {
    std::string title;
    /// The address of a picture.
    std::string icon;
    Vector2Int size;
    /// Shrinks the window, keeping its shape, if the display is too small for it.
    bool fitToDisplay = true;
};

/// Shows a host on the desktop and feeds it the desktop's events. Making one throws as `GlWindow` does.
class Window final : public IDesktop {
public:
    Window(Host& host, const WindowOptions& options);
    ~Window() override;

    /// Runs frames until the game asks to quit, the window is closed, or SIGINT or SIGTERM arrives.
    void Run();

    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;
    void OpenUrl(const std::string& url) override;

private:
    void FitToDisplay(Vector2Int size);
    void SetIcon(const std::string& address);
    void Receive(const SDL_Event& event);
    void Receive(const SDL_WindowEvent& event);
    void FollowTextEntry();
    void Draw();

    Host& _host;
    ApplicationState& _application;
    GlWindow _window;
    Renderer _renderer;
    int _presentsOwed;
    Subscription _renderPhase;
};

}  // namespace jigsaw::inline engine
