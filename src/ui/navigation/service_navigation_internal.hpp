#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.hpp"
#include "ui/windows/core/transition_parameters.hpp"
#include "ui/windows/core/window_events.hpp"
#include "ui/windows/core/window_history.hpp"

namespace jigsaw::inline ui {

/// Navigation's only way to the window system. A show ends when the window is shown and laid out, and gives
/// nothing, after a report where there was a failure, if it never gets that far.
class IServiceNavigationInternal : public Owner {
public:
    virtual ~IServiceNavigationInternal() = default;

    virtual Task<Handle<WindowBase>> ShowWindowAsync(std::string keyWindow,
                                                     Callback<WindowBase&> onInitialized) = 0;
    virtual Task<Handle<WindowBase>> ShowWindowAsync(Handle<WindowBase> window,
                                                     TransitionParameters parameters) = 0;
    /// The window system's own task, failures included.
    virtual Task<Handle<WindowBase>> ShowWindow(const std::string& keyWindow,
                                                TransitionParameters parameters) = 0;

    /// Ends at once for a window that is hiding already.
    virtual Task<> HideWindowAsync(Handle<WindowBase> window) = 0;
    virtual Task<> HideAllWindows(bool ignoreOverlayWindow) = 0;

    virtual const std::vector<WindowItem>& GetOpenedWindows() const = 0;
    virtual WindowBase* GetWindowFocused(std::string_view keyWindow, bool ignoreOverlayWindow) const = 0;
    virtual WindowBase* GetWindowFocused(bool ignoreOverlayWindow) const = 0;
    /// The nearest earlier window of the history that is still open.
    virtual WindowBase* GetWindowPrevious(const WindowBase* windowCurrent,
                                          bool ignoreOverlayWindow) const = 0;
};

class ServiceNavigationInternal final : public IServiceNavigationInternal {
public:
    Task<Handle<WindowBase>> ShowWindowAsync(std::string keyWindow,
                                             Callback<WindowBase&> onInitialized) override;
    Task<Handle<WindowBase>> ShowWindowAsync(Handle<WindowBase> window,
                                             TransitionParameters parameters) override;
    Task<Handle<WindowBase>> ShowWindow(const std::string& keyWindow,
                                        TransitionParameters parameters) override;

    Task<> HideWindowAsync(Handle<WindowBase> window) override;
    Task<> HideAllWindows(bool ignoreOverlayWindow) override;

    const std::vector<WindowItem>& GetOpenedWindows() const override;
    WindowBase* GetWindowFocused(std::string_view keyWindow, bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowFocused(bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowPrevious(const WindowBase* windowCurrent, bool ignoreOverlayWindow) const override;

    /// Completes the source with the window once it is shown and laid out, with null once it has left the
    /// open windows before that.
    static Task<> CompleteWindowShow(Handle<WindowBase> window,
                                     TaskSource<Handle<WindowBase>> completionSource);
    /// Completes the source with the window once it has hidden.
    static void CompleteWindowHide(Handle<WindowBase> window,
                                   TaskSource<Handle<WindowBase>> completionSource);
    /// Ends at the first frame after the window has raised the event, never inside the raise; or once the
    /// window has left the open windows, for then the event may never come.
    static Task<> WaitForWindowEvent(Handle<WindowBase> window, WindowEvent windowEvent);
};

}  // namespace jigsaw::inline ui
