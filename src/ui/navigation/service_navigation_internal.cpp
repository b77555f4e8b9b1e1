/*
 * Turns the window system's shows and hides into tasks that end with a window or with null. A show
 * hands a completion source to CompleteWindowShow, which waits for the window's events and then
 * fills it. The show by key runs EndWithoutWindow beside that wait, so a show that brings no
 * window ends too. Several paths may answer one source, so they use TrySetResult and the first
 * answer stands. Open windows, focus and history are asked of the static WindowSystem at each
 * call.
 */
#include "ui/navigation/service_navigation_internal.hpp"

#include <memory>

#include "engine/core/errors.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

bool IsNotOverlay(const WindowBase& window) {
    return !window.overlayWindow;
}

/// The tests of hide-all and of the two focus queries, each made at its first use.
const WindowPredicate& NotOverlayToHide() {
    static const WindowPredicate predicate = IsNotOverlay;
    return predicate;
}

const WindowPredicate& NotOverlayFocused() {
    static const WindowPredicate predicate = IsNotOverlay;
    return predicate;
}

const WindowPredicate& NotOverlayFocusedOfKey() {
    static const WindowPredicate predicate = IsNotOverlay;
    return predicate;
}

/// No test, where overlay windows count.
const WindowPredicate& AnyWindow() {
    static const WindowPredicate none;
    return none;
}

// The id taken before a wait must still match: an instance that carries another id by then no
// longer stands for the show that was awaited, even if it is in the stack.
bool IsOpen(const WindowBase& window, int windowId) {
    return window.WindowId == windowId && WindowSystem::GetStack().Contains(window);
}

/// A show by key whose window never comes, for an unknown key or a window that failed to load, ends with
/// none, and what it left half-open is cleaned.
Task<> EndWithoutWindow(WindowSystem::Shown show, TaskSource<Handle<WindowBase>> completionSource,
                        Handle<WindowBase> spawned) {
    // Result() is read only after a success. When a window did come, neither branch answers, and
    // the source is left to CompleteWindowShow.
    if (!co_await Succeeds(show)) {
        if (spawned) WindowSystem::Clean(*spawned);
        completionSource.TrySetResult(nullptr);
    } else if (!show.Result()) {
        completionSource.TrySetResult(nullptr);
    }
}

}  // namespace

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindowAsync(std::string keyWindow,
                                                                    Callback<WindowBase&> onInitialized) {
    const TaskSource<Handle<WindowBase>> completionSource;
    try {
        const auto callback = [onInitialized, completionSource](WindowBase& window) {
            onInitialized(window);
            CompleteWindowShow(&window, completionSource).Forget();
        };
        // The window is open before it has loaded, and one that fails half-way must not stay so.
        const std::size_t countBefore = GetOpenedWindows().size();
        const WindowSystem::Shown show = WindowSystem::Show(keyWindow, callback, {});
        // With 2 windows open before and 3 after, the last entry is the one this show opened. With
        // 2 and 2 there is none to clean, and passing null keeps an older window from being
        // cleaned in its place.
        const bool isNew = GetOpenedWindows().size() > countBefore;
        EndWithoutWindow(show, completionSource, isNew ? GetOpenedWindows().back().instance : nullptr)
            .Forget();
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
        completionSource.TrySetResult(nullptr);
    }
    return completionSource.GetTask();
}

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindowAsync(Handle<WindowBase> window,
                                                                    TransitionParameters parameters) {
    const TaskSource<Handle<WindowBase>> completionSource;
    if (!window) {
        RirEreruv::Exception("Null window passed on show");
        completionSource.TrySetResult(nullptr);
        return completionSource.GetTask();
    }
    // The wait is set up before the show begins, so an OnShowEnd raised inside Show() is not
    // missed.
    CompleteWindowShow(window, completionSource).Forget();
    window->Show(parameters).Forget();
    return completionSource.GetTask();
}

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindow(const std::string& keyWindow,
                                                               TransitionParameters parameters) {
    return WindowSystem::Show(keyWindow, {}, parameters);
}

Task<> ServiceNavigationInternal::CompleteWindowShow(Handle<WindowBase> window,
                                                     TaskSource<Handle<WindowBase>> completionSource) {
    if (!window) {
        RirEreruv::Exception("Null window passed");
        completionSource.TrySetResult(nullptr);
        co_return;
    }
    // Read before the first wait, as the handle may be empty or the id changed afterwards.
    const int windowId = window->WindowId;
    if (window->GetState() != ObjectState::Shown) co_await WaitForWindowEvent(window, WindowEvent::OnShowEnd);
    if (window && !window->LayoutReady) co_await WaitForWindowEvent(window, WindowEvent::OnLayoutReady);
    // Both waits also end when the window leaves, so their end proves nothing by itself. If the id
    // was 7 at the start and the instance now has 9, the answer is null.
    completionSource.TrySetResult(window && IsOpen(*window, windowId) ? window : nullptr);
}

// Reads the window without a test, so the caller must pass one that is not null.
void ServiceNavigationInternal::CompleteWindowHide(Handle<WindowBase> window,
                                                   TaskSource<Handle<WindowBase>> completionSource) {
    if (window->GetState() == ObjectState::Hidden) {
        completionSource.TrySetResult(window);
        return;
    }
    WindowSystem::RegisterActionOnce(*window, WindowEvent::OnHideEnd,
                                     [window, completionSource] { completionSource.TrySetResult(window); });
}

Task<> ServiceNavigationInternal::WaitForWindowEvent(Handle<WindowBase> window, WindowEvent windowEvent) {
    // Shared with the callback, which may outlive this wait: when the window leaves first, the
    // coroutine and its locals are gone while the action may still be registered.
    const auto raised = std::make_shared<bool>(false);
    WindowSystem::RegisterActionOnce(*window, windowEvent, [raised] { *raised = true; });
    const int windowId = window->WindowId;
    while (!*raised && window && IsOpen(*window, windowId)) co_await NextFrame();
}

Task<> ServiceNavigationInternal::HideWindowAsync(Handle<WindowBase> window) {
    if (window && (window->GetState() == ObjectState::Hiding || window->GetState() == ObjectState::Hidden))
        return {};
    try {
        // Thrown to be caught below, so a null window is reported like a failed Hide() and the
        // caller still gets a finished task.
        if (!window) throw NullError("Null window passed");
        const TaskSource<Handle<WindowBase>> completionSource;
        CompleteWindowHide(window, completionSource);
        // Also when the hide ends without its event, as for a window torn down half-way: no wait for ever.
        window->Hide().OnFinished([completionSource] { completionSource.TrySetResult(nullptr); });
        // Turning this into Task<> drops the result, so callers cannot tell a normal hide from one
        // that ended without its event.
        return completionSource.GetTask();
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    return {};
}

Task<> ServiceNavigationInternal::HideAllWindows(bool ignoreOverlayWindow) {
    return WindowSystem::HideAll(ignoreOverlayWindow ? NotOverlayToHide() : AnyWindow(), {});
}

const std::vector<WindowItem>& ServiceNavigationInternal::GetOpenedWindows() const {
    return WindowSystem::GetCurrentOpened();
}

WindowBase* ServiceNavigationInternal::GetWindowFocused(std::string_view keyWindow,
                                                        bool ignoreOverlayWindow) const {
    return WindowSystem::GetFocused(keyWindow, ignoreOverlayWindow ? NotOverlayFocusedOfKey() : AnyWindow());
}

WindowBase* ServiceNavigationInternal::GetWindowFocused(bool ignoreOverlayWindow) const {
    return WindowSystem::GetTopInstanceForFocus(ignoreOverlayWindow ? NotOverlayFocused() : AnyWindow());
}

WindowBase* ServiceNavigationInternal::GetWindowPrevious(const WindowBase* windowCurrent,
                                                         bool ignoreOverlayWindow) const {
    try {
        // With none, the history answers the window before the latest entry whose window has gone.
        WindowBase* previous = WindowSystem::GetPreviousWindow(windowCurrent).instance.Get();
        // With a menu, an overlay above it and the current dialog on top, the first step gives the
        // overlay and the next one the menu. If only overlays lie beneath, the result is null.
        while (previous && ignoreOverlayWindow && previous->overlayWindow)
            previous = WindowSystem::GetPreviousWindow(previous).instance.Get();
        return previous;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    return nullptr;
}

}  // namespace jigsaw::inline ui
