// The host's side of `Application`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline engine {

/// What the desktop around the game offers it.
struct IDesktop {
    virtual ~IDesktop() = default;

    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    /// Whether a program of the desktop took the address.
    virtual bool OpenUrl(const std::string& url) = 0;
};

/// Serves when there is no window: it keeps what it is given, for a test to read.
struct OffscreenDesktop final : IDesktop {
    std::string clipboard;
    std::vector<std::string> openedUrls;
    /// Whether the desktop has a program for links.
    bool opensLinks = true;

    std::string Clipboard() const override { return clipboard; }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return opensLinks;
    }
};

/// One to an engine. The window and the driver write the facts; `Host` announces their changes.
struct ApplicationState {
    bool minimized = false;
    bool windowFocused = true;
    bool quitRequested = false;
    /// Why the game ends, when the player is to be told.
    std::string failure;
    std::vector<Handle<PauseHold>> holds;

    // As last announced.
    bool paused = false;
    bool focused = true;
    bool playing = true;

    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;

    int targetFrameRate = 60;
    OffscreenDesktop offscreenDesktop;
    IDesktop* desktop = &offscreenDesktop;
};

}  // namespace jigsaw::inline engine
