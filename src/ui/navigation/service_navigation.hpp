#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ui {

class IBuilderViewModelWidget;
class IServiceNavigationInternal;
class WindowBase;

struct KeyWindowPredefined {
    static constexpr const char* WindowScreenLock = "WindowScreenLock";
};

/// How features open and close screens and dialogs. While it opens one or goes back, the screen lock takes
/// every touch. With `ignoreOverlayWindow`, windows marked `overlayWindow` are neither found nor hidden.
class IServiceNavigation {
public:
    /// Ends when the window is shown and laid out. Empty if it closed before that, or after a logged failure.
    using Shown = Task<Handle<WindowWidgets>>;

    virtual ~IServiceNavigation() = default;

    /// Builds the view model, for which the context may be null, and goes on as the next does.
    virtual Shown ShowWindow(std::string keyWindow, ContextPtr context, ConfigViewModelPtr configViewModel,
                             bool withLock = true) = 0;
    /// The window that was opened last is given as it is, and keeps its view model. A single instance that is
    /// open further down takes the new one, and the windows above it close.
    virtual Shown ShowWindow(std::string keyWindow, ViewModelPtr viewModel, bool withLock = true) = 0;

    /// Refreshes the window before the focused one, and hides the focused one. Both need `addInHistory`.
    virtual Task<> NavigateBack(bool ignoreOverlayWindow = true) = 0;

    virtual Task<> HideWindowAsync(Handle<WindowBase> window) = 0;
    /// Does nothing unless a window of that key has the focus.
    virtual void HideWindowFocused(std::string_view keyWindow) = 0;
    /// The shown windows that were opened after it, one at a time from the top.
    virtual Task<> HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow = true) = 0;
    virtual Task<> HideAllWindows(bool ignoreOverlayWindow = true) = 0;

    /// A lock for the caller, who must hide it: give it to a `ScreenLockGuard`.
    virtual Task<Handle<WindowBase>> ShowScreenLock() = 0;

    // Each gives null when there is no such window.

    /// The first that was opened.
    virtual WindowBase* GetWindowExisting(std::string_view keyWindow) const = 0;
    virtual WindowWidgets* GetWindowFocused(bool ignoreOverlayWindow = true) const = 0;
    virtual WindowBase* GetWindowFocused(std::string_view keyWindow) const = 0;
    /// The window before the focused one...
    virtual WindowBase* GetWindowPrevious(bool ignoreOverlayWindow = true) const = 0;
    /// ...if that has this key.
    virtual WindowBase* GetWindowPrevious(std::string_view keyWindow,
                                          bool ignoreOverlayWindow = true) const = 0;

    bool IsWindowFocused(std::string_view keyWindow) const { return GetWindowFocused(keyWindow) != nullptr; }

    // Without these a literal key would be taken for `true`.
    WindowBase* GetWindowFocused(const char* keyWindow) const {
        return GetWindowFocused(std::string_view(keyWindow));
    }
    WindowBase* GetWindowPrevious(const char* keyWindow) const {
        return GetWindowPrevious(std::string_view(keyWindow));
    }
};

/// Lifts a screen lock on every way out of a scope.
class [[nodiscard]] ScreenLockGuard {
public:
    explicit ScreenLockGuard(Handle<WindowBase> lock) : _lock(std::move(lock)) {}
    ScreenLockGuard(const ScreenLockGuard&) = delete;
    ~ScreenLockGuard();

private:
    Handle<WindowBase> _lock;
};

class ServiceNavigation final : public Owner, public IServiceNavigation {
public:
    ServiceNavigation(IServiceNavigationInternal& serviceNavigationInternal,
                      IBuilderViewModelWidget& builderViewModel, Container& container);

    Shown ShowWindow(std::string keyWindow, ContextPtr context, ConfigViewModelPtr configViewModel,
                     bool withLock) override;
    Shown ShowWindow(std::string keyWindow, ViewModelPtr viewModel, bool withLock) override;
    Task<> NavigateBack(bool ignoreOverlayWindow) override;

    Task<> HideWindowAsync(Handle<WindowBase> window) override;
    void HideWindowFocused(std::string_view keyWindow) override;
    Task<> HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow) override;
    Task<> HideAllWindows(bool ignoreOverlayWindow) override;
    Task<Handle<WindowBase>> ShowScreenLock() override;

    WindowBase* GetWindowExisting(std::string_view keyWindow) const override;
    WindowWidgets* GetWindowFocused(bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowFocused(std::string_view keyWindow) const override;
    WindowBase* GetWindowPrevious(bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowPrevious(std::string_view keyWindow, bool ignoreOverlayWindow) const override;

private:
    Handle<WindowBase> OpenedLastIfItIs(std::string_view keyWindow) const;
    Shown OpenOnTop(std::string keyWindow, ViewModelPtr viewModel, bool withLock);

    IServiceNavigationInternal& _serviceNavigationInternal;
    IBuilderViewModelWidget& _builderViewModel;
    Container& _container;
};

}  // namespace jigsaw::inline ui
