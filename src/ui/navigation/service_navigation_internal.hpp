#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.hpp"
#include "ui/windows/core/transition_parameters.hpp"
#include "ui/windows/core/window_history.hpp"

namespace jigsaw::inline ui {

/// Navigation's only way to the window system. A show ends when the window is shown and laid out, and gives
/// nothing, after a report where there was a failure, if it never gets that far.
class ServiceNavigationInternal final : public Owner {
public:
    Task<Handle<WindowBase>> ShowWindowAsync(std::string keyWindow, Callback<WindowBase&> onInitialized);
    Task<Handle<WindowBase>> ShowWindowAsync(Handle<WindowBase> window, TransitionParameters parameters);
    /// The window system's own task, failures included.
    Task<Handle<WindowBase>> ShowWindow(const std::string& keyWindow, TransitionParameters parameters);

    /// Ends at once for a window that is hiding already.
    Task<> HideWindowAsync(Handle<WindowBase> window);
    Task<> HideAllWindows(bool ignoreOverlayWindow);

    const std::vector<WindowItem>& GetOpenedWindows() const;
    WindowBase* GetWindowFocused(bool ignoreOverlayWindow) const;
    WindowBase* GetWindowFocused(std::string_view keyWindow, bool ignoreOverlayWindow) const;
    /// The nearest earlier window of the history that is still open.
    WindowBase* GetWindowPrevious(const WindowBase* windowCurrent, bool ignoreOverlayWindow) const;

private:
    Task<Handle<WindowBase>> CompleteWindowShow(Handle<WindowBase> window);
};

}  // namespace jigsaw::inline ui
