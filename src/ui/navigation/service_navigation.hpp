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

    /// Builds a root view model, for which the context may be null, and goes on as the next does.
    virtual Shown ShowWindow(std::string keyWindow, ContextPtr context, ConfigViewModelPtr configViewModel,
                             bool withLock = true) = 0;
    /// The window that was opened last is given as it is, and keeps its view model. A single instance that is
    /// open further down takes the new one, and the windows above it close.
    virtual Shown ShowWindow(std::string keyWindow, ViewModelPtr viewModel, bool withLock = true) = 0;
    virtual Task<> HideAllWindows(bool ignoreOverlayWindow = true) = 0;
    /// Refreshes the window before the focused one, and hides the focused one. Both need `addInHistory`.
    virtual Task<> NavigateBack(bool ignoreOverlayWindow = true) = 0;
    /// Does nothing unless a window of that key has the focus.
    virtual void HideWindowFocused(std::string_view keyWindow) = 0;
    virtual Task<> HideWindowAsync(Handle<WindowBase> window) = 0;
    virtual bool IsWindowFocused(std::string_view keyWindow) const = 0;
    /// The shown windows that were opened after it, one at a time from the top.
    virtual Task<> HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow = true) = 0;

    // Each gives null when there is no such window.

    /// The window before the focused one of this key.
    virtual WindowBase* GetWindowPrevious(std::string_view keyWindow,
                                          bool ignoreOverlayWindow = true) const = 0;
    /// The window before the focused one.
    virtual WindowBase* GetWindowPrevious(bool ignoreOverlayWindow = true) const = 0;
    virtual WindowWidgets* GetWindowFocused(bool ignoreOverlayWindow = true) const = 0;
    virtual WindowBase* GetWindowFocused(std::string_view keyWindow) const = 0;

    /// A lock for the caller, who must hide it: give it to a `ScreenLockGuard`.
    virtual Task<Handle<WindowBase>> ShowScreenLock() = 0;
    /// The first that was opened.
    virtual WindowBase* GetWindowExisting(std::string_view keyWindow) const = 0;

    // Without these a literal key would be taken for `true`.
    WindowBase* GetWindowFocused(const char* keyWindow) const {
        return GetWindowFocused(std::string_view(keyWindow));
    }
    WindowBase* GetWindowPrevious(const char* keyWindow) const {
        return GetWindowPrevious(std::string_view(keyWindow));
    }
};

/// The steps of navigation, over the window-level operations alone.
struct ExtensionsServiceNavigation {
    /// Hands the window the container and then the view model before it starts showing, and ends when it is
    /// shown and laid out. Null, after a report, if it is not a widgets window or could not open.
    static Task<Handle<WindowWidgets>> ShowWindowWidgets(
        IServiceNavigationInternal& serviceNavigationInternal, std::string keyWindow, ViewModelPtr viewModel,
        Container& container);
    /// Leaves overlay windows open.
    static Task<> HideWindowsAbove(IServiceNavigationInternal& serviceNavigationInternal,
                                   Handle<WindowBase> window);
    /// Hides the open windows after that index that should hide, one after another from the top.
    static Task<> HideWindowsAboveIndex(IServiceNavigationInternal& serviceNavigationInternal,
                                        int indexWindowExisting, bool ignoreOverlayWindow = true);
    /// A shown window, but never the screen lock, nor an overlay window when those are ignored.
    static bool ShouldHide(const WindowBase* window, bool ignoreOverlayWindow);
};

/// Finding open windows. Each gives null, or -1, when there is none.
struct ExtensionsServiceNavigationSearch {
    /// The first that was opened.
    static WindowBase* GetWindowExisting(const IServiceNavigationInternal& serviceNavigationInternal,
                                         std::string_view keyWindow);
    /// Its place in the open windows.
    static int GetIndexWindowExisting(const IServiceNavigationInternal& serviceNavigationInternal,
                                      const WindowBase* window);
    /// The place of the first open window of the key.
    static int GetIndexWindowExisting(const IServiceNavigationInternal& serviceNavigationInternal,
                                      std::string_view keyWindow);
    static WindowBase* GetWindowPrevious(const IServiceNavigationInternal& serviceNavigationInternal,
                                         std::string_view keyWindow, bool ignoreOverlayWindow = true);
    static WindowBase* GetWindowPrevious(const IServiceNavigationInternal& serviceNavigationInternal,
                                         bool ignoreOverlayWindow = true);
    static WindowBase* GetWindowPrevious(const IServiceNavigationInternal& serviceNavigationInternal,
                                         const char* keyWindow) {
        return GetWindowPrevious(serviceNavigationInternal, std::string_view(keyWindow));
    }
};

struct ExtensionsServiceNavigationWindowsFocused {
    /// Starts the hide of the focused window of the key, if there is one, and does not wait for it.
    static void HideWindowFocused(const IServiceNavigationInternal& serviceNavigationInternal,
                                  std::string_view keyWindow);
    static bool IsWindowFocused(const IServiceNavigationInternal& serviceNavigationInternal,
                                std::string_view keyWindow);
};

struct ExtensionsServiceNavigationSpecialWindows {
    /// Ends with the lock once it is shown, at once when it is open already.
    static Task<Handle<WindowBase>> ShowScreenLock(IServiceNavigationInternal& serviceNavigationInternal);
    static void OnPass(const ViewModelPtr& viewModel, Container& container, WindowBase& loader);
};

struct ToolsServiceNavigation {
    /// The container first, for the view model's widgets resolve through it. Other windows take neither.
    static void OnPass(const ViewModelPtr& viewModel, WindowBase& window, Container& container);
};

/// Lifts a screen lock on every way out of a scope.
class [[nodiscard]] ScreenLockGuard {
public:
    explicit ScreenLockGuard(Handle<WindowBase> lock) : _lock(std::move(lock)) {}
    ScreenLockGuard(const ScreenLockGuard&) = delete;
    ~ScreenLockGuard();

    /// Lifts it now: the task ends when the lock has hidden.
    Task<> Release();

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
    Task<> HideAllWindows(bool ignoreOverlayWindow) override;
    Task<> NavigateBack(bool ignoreOverlayWindow) override;
    void HideWindowFocused(std::string_view keyWindow) override;
    Task<> HideWindowAsync(Handle<WindowBase> window) override;
    bool IsWindowFocused(std::string_view keyWindow) const override;
    Task<> HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow) override;
    WindowBase* GetWindowPrevious(std::string_view keyWindow, bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowPrevious(bool ignoreOverlayWindow) const override;
    WindowWidgets* GetWindowFocused(bool ignoreOverlayWindow) const override;
    WindowBase* GetWindowFocused(std::string_view keyWindow) const override;
    Task<Handle<WindowBase>> ShowScreenLock() override;
    WindowBase* GetWindowExisting(std::string_view keyWindow) const override;

    /// A widgets window walks its objects again with the view model and container that it holds, so that its
    /// widgets show current values.
    static void TryUpdateViewModelInWindow(WindowBase* window);

private:
    Shown OpenOnTop(std::string keyWindow, ViewModelPtr viewModel, bool withLock);

    IServiceNavigationInternal& _serviceNavigationInternal;
    IBuilderViewModelWidget& _builderViewModel;
    Container& _container;
};

}  // namespace jigsaw::inline ui
