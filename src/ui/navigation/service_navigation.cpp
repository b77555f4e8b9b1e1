/*
 * Opens, finds and hides windows on top of `IServiceNavigationInternal`, which supplies the list
 * of opened windows and the focus. `ServiceNavigation` keeps no window state of its own and hands
 * most work to the static helpers. Opening goes from an optional build of the view model, through
 * a check of the top window, to `OpenOnTop`, which locks the screen, shows the window and then
 * hides what lies above it. The list runs from the window opened first to the one opened last, so
 * a higher index is nearer the top.
 */
#include "ui/navigation/service_navigation.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/navigation/service_navigation_internal.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {

Task<Handle<WindowWidgets>> ExtensionsServiceNavigation::ShowWindowWidgets(
    IServiceNavigationInternal& serviceNavigationInternal, std::string keyWindow, ViewModelPtr viewModel,
    Container& container) {
    try {
        // The view model is captured by copy but the container by reference, so the container must
        // outlive the opening of the window.
        const auto onInitialized = [viewModel, &container](WindowBase& window) {
            ToolsServiceNavigation::OnPass(viewModel, window, container);
        };
        const Handle<WindowBase> window =
            co_await serviceNavigationInternal.ShowWindowAsync(keyWindow, {&container, onInitialized});
        co_return window.As<WindowWidgets>();
    } catch (const OperationCanceled&) {
        // Cancellation travels on to the caller. Other standard exceptions are reported and turn
        // into the null at the end, so a caller must test the result.
        throw;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    co_return nullptr;
}

Task<> ExtensionsServiceNavigation::HideWindowsAbove(IServiceNavigationInternal& serviceNavigationInternal,
                                                     Handle<WindowBase> window) {
    const int index =
        ExtensionsServiceNavigationSearch::GetIndexWindowExisting(serviceNavigationInternal, window.Get());
    // A null window, or one that is no longer open, hides nothing.
    if (index < 0) return {};
    return HideWindowsAboveIndex(serviceNavigationInternal, index, true);
}

Task<> ExtensionsServiceNavigation::HideWindowsAboveIndex(
    IServiceNavigationInternal& serviceNavigationInternal, int indexWindowExisting,
    bool ignoreOverlayWindow) {
    // A copy, since windows leave the list as they hide.
    auto opened = PoolList<WindowItem>::Spawn();
    *opened = serviceNavigationInternal.GetOpenedWindows();
    const int count = static_cast<int>(opened->size());
    // With four windows and index 1, the loop visits 3 and then 2, and leaves 1 and 0 alone. An
    // index outside the list hides nothing, and the index of the last window gives the loop no
    // turn.
    if (indexWindowExisting >= 0 && indexWindowExisting < count) {
        for (int i = count - 1; i > indexWindowExisting; --i) {
            const Handle<WindowBase> instance = (*opened)[i].instance;
            // Tested at each window's turn, not up front: during the waits for those above, a
            // window may have closed or left the shown state, and it is then skipped.
            if (ShouldHide(instance.Get(), ignoreOverlayWindow))
                co_await serviceNavigationInternal.HideWindowAsync(instance);
        }
    }
    PoolList<WindowItem>::Recycle(opened);
}

bool ExtensionsServiceNavigation::ShouldHide(const WindowBase* window, bool ignoreOverlayWindow) {
    // The screen lock is excluded by key whatever the flag says, so that hiding windows in bulk
    // cannot lift a lock that a guard still holds.
    if (!window || window->KeyWindow == KeyWindowPredefined::WindowScreenLock) return false;
    // An overlay window in the shown state gives false when overlays are ignored and true when
    // they are not. A window in another state gives false either way.
    return !(ignoreOverlayWindow && window->overlayWindow) && window->GetState() == ObjectState::Shown;
}

WindowBase* ExtensionsServiceNavigationSearch::GetWindowExisting(
    const IServiceNavigationInternal& serviceNavigationInternal, std::string_view keyWindow) {
    const int index = GetIndexWindowExisting(serviceNavigationInternal, keyWindow);
    return index < 0 ? nullptr : serviceNavigationInternal.GetOpenedWindows()[index].instance.Get();
}

int ExtensionsServiceNavigationSearch::GetIndexWindowExisting(
    const IServiceNavigationInternal& serviceNavigationInternal, const WindowBase* window) {
    const std::vector<WindowItem>& opened = serviceNavigationInternal.GetOpenedWindows();
    // Without the test of `window`, a null argument would match the first entry whose instance is
    // empty and give its index instead of -1.
    for (std::size_t i = 0; window && i < opened.size(); ++i) {
        if (opened[i].instance.Get() == window) return static_cast<int>(i);
    }
    return -1;
}

int ExtensionsServiceNavigationSearch::GetIndexWindowExisting(
    const IServiceNavigationInternal& serviceNavigationInternal, std::string_view keyWindow) {
    const std::vector<WindowItem>& opened = serviceNavigationInternal.GetOpenedWindows();
    for (std::size_t i = 0; i < opened.size(); ++i) {
        // Entries with an empty instance are passed over before the key is read. If two windows of
        // one key stand at 1 and 3, the answer is 1.
        if (opened[i].instance && opened[i].instance->KeyWindow == keyWindow) return static_cast<int>(i);
    }
    return -1;
}

WindowBase* ExtensionsServiceNavigationSearch::GetWindowPrevious(
    const IServiceNavigationInternal& serviceNavigationInternal, std::string_view keyWindow,
    bool ignoreOverlayWindow) {
    // The key picks only the focused window to start from; the one before it may have another key.
    const WindowBase* focused = serviceNavigationInternal.GetWindowFocused(keyWindow, ignoreOverlayWindow);
    return serviceNavigationInternal.GetWindowPrevious(focused, ignoreOverlayWindow);
}

WindowBase* ExtensionsServiceNavigationSearch::GetWindowPrevious(
    const IServiceNavigationInternal& serviceNavigationInternal, bool ignoreOverlayWindow) {
    const WindowBase* focused = serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow);
    return serviceNavigationInternal.GetWindowPrevious(focused, ignoreOverlayWindow);
}

void ExtensionsServiceNavigationWindowsFocused::HideWindowFocused(
    const IServiceNavigationInternal& serviceNavigationInternal, std::string_view keyWindow) {
    // The `true` leaves overlay windows out, so one with this key is not hidden from here.
    if (WindowBase* window = serviceNavigationInternal.GetWindowFocused(keyWindow, true))
        window->Hide().Forget();
}

bool ExtensionsServiceNavigationWindowsFocused::IsWindowFocused(
    const IServiceNavigationInternal& serviceNavigationInternal, std::string_view keyWindow) {
    return serviceNavigationInternal.GetWindowFocused(keyWindow, true) != nullptr;
}

Task<Handle<WindowBase>> ExtensionsServiceNavigationSpecialWindows::ShowScreenLock(
    IServiceNavigationInternal& serviceNavigationInternal) {
    return serviceNavigationInternal.ShowWindow(KeyWindowPredefined::WindowScreenLock,
                                                {.data = {.immediately = true}});
}

void ExtensionsServiceNavigationSpecialWindows::OnPass(const ViewModelPtr& viewModel, Container& container,
                                                       WindowBase& loader) {
    if (dynamic_cast<WindowWidgets*>(&loader)) ToolsServiceNavigation::OnPass(viewModel, loader, container);
}

void ToolsServiceNavigation::OnPass(const ViewModelPtr& viewModel, WindowBase& window, Container& container) {
    if (auto* widgets = dynamic_cast<WindowWidgets*>(&window)) {
        widgets->OnPassContainer(container);
        widgets->DoPassViewModel(viewModel);
    }
}

ScreenLockGuard::~ScreenLockGuard() {
    // A destructor cannot wait, so the hide is started and left to finish alone. After `Release`
    // the handle is empty and nothing happens here.
    if (_lock) _lock->Hide({.data = {.immediately = true}}).Forget();
}

Task<> ScreenLockGuard::Release() {
    // Emptied before the hide starts, so the destructor does not hide the lock a second time, and
    // a second `Release` ends at once.
    const Handle<WindowBase> lock = std::exchange(_lock, nullptr);
    if (!lock) return {};
    return lock->Hide({.data = {.immediately = true}});
}

ServiceNavigation::ServiceNavigation(IServiceNavigationInternal& serviceNavigationInternal,
                                     IBuilderViewModelWidget& builderViewModel, Container& container)
    : _serviceNavigationInternal(serviceNavigationInternal),
      _builderViewModel(builderViewModel),
      _container(container) {}

IServiceNavigation::Shown ServiceNavigation::ShowWindow(std::string keyWindow, ContextPtr context,
                                                        ConfigViewModelPtr configViewModel, bool withLock) {
    // The view model is built before the lock is shown and even if the window turns out to be on
    // top already; the check after the wait deals with one that was not taken.
    const ViewModelPtr viewModel = _builderViewModel.Build(context, configViewModel, nullptr);
    const Handle<WindowWidgets> window = co_await ShowWindow(keyWindow, viewModel, withLock);
    // Nobody else holds a view model that no window took: it goes back to its pools.
    if (viewModel && (!window || window->ViewModel() != viewModel)) viewModel->Dispose();
    co_return window;
}

IServiceNavigation::Shown ServiceNavigation::ShowWindow(std::string keyWindow, ViewModelPtr viewModel,
                                                        bool withLock) {
    const std::vector<WindowItem>& opened = _serviceNavigationInternal.GetOpenedWindows();
    // Only the last entry counts. With A and then B open, asking for B returns it at once, with no
    // lock and without passing it the new view model, while asking for A goes on to `OpenOnTop`.
    if (!opened.empty() && opened.back().instance && opened.back().instance->KeyWindow == keyWindow)
        return TaskFromResult(opened.back().instance.As<WindowWidgets>());
    return OpenOnTop(std::move(keyWindow), std::move(viewModel), withLock);
}

IServiceNavigation::Shown ServiceNavigation::OpenOnTop(std::string keyWindow, ViewModelPtr viewModel,
                                                       bool withLock) {
    // Declared outside the block so that it outlives the guard: the lock starts to hide at the end
    // of the block, before the windows above are dealt with. Without `withLock` the guard holds
    // null and does nothing.
    Handle<WindowWidgets> window;
    try {
        // The lock is lifted on every way out, a failure too, and not waited for.
        const ScreenLockGuard lock(withLock ? co_await ShowScreenLock() : nullptr);
        window = co_await ExtensionsServiceNavigation::ShowWindowWidgets(_serviceNavigationInternal,
                                                                         keyWindow, viewModel, _container);
    } catch (const OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
        // The assignment is the last step of the block, so the handle is still empty here. Since
        // `ShowWindowWidgets` reports its own failures, this branch mainly serves a lock that
        // could not be shown.
        co_return window;
    }
    // A single instance that was open further down is on top again once those above it have gone.
    if (window) ExtensionsServiceNavigation::HideWindowsAbove(_serviceNavigationInternal, window).Forget();
    // The hides above have only been started, so windows that were on top may still be closing
    // when the caller goes on.
    co_return window;
}

Task<> ServiceNavigation::HideAllWindows(bool ignoreOverlayWindow) {
    return _serviceNavigationInternal.HideAllWindows(ignoreOverlayWindow);
}

Task<> ServiceNavigation::NavigateBack(bool ignoreOverlayWindow) {
    // A failure fails the task, but does not leave the screen locked.
    ScreenLockGuard lock(co_await ShowScreenLock());
    // Looked up after the lock is shown, so changes made during that wait are seen. Handles are
    // kept, not raw pointers, because either window may go during the waits below.
    const Handle<WindowBase> current = _serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow);
    // Overlay windows are left out here whatever the caller passed; the flag affects only which
    // window counts as the current one.
    const Handle<WindowBase> previous = _serviceNavigationInternal.GetWindowPrevious(current.Get(), true);

    // Refreshed before it is shown, so it appears with current values. A null is skipped inside.
    TryUpdateViewModelInWindow(previous.Get());
    co_await _serviceNavigationInternal.ShowWindowAsync(previous, {.data = {.immediately = true}});
    // The window underneath gets a frame on screen before the current one starts to hide.
    co_await NextFrame();
    // Empty if nothing had the focus, or if the window has gone in the meantime.
    if (current) co_await _serviceNavigationInternal.HideWindowAsync(current);
    // Waited for, unlike the guard's destructor, so on success the task ends with the screen
    // unlocked.
    co_await lock.Release();
}

void ServiceNavigation::HideWindowFocused(std::string_view keyWindow) {
    ExtensionsServiceNavigationWindowsFocused::HideWindowFocused(_serviceNavigationInternal, keyWindow);
}

Task<> ServiceNavigation::HideWindowAsync(Handle<WindowBase> window) {
    return _serviceNavigationInternal.HideWindowAsync(std::move(window));
}

bool ServiceNavigation::IsWindowFocused(std::string_view keyWindow) const {
    return ExtensionsServiceNavigationWindowsFocused::IsWindowFocused(_serviceNavigationInternal, keyWindow);
}

Task<> ServiceNavigation::HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow) {
    // The search is repeated here because the static `HideWindowsAbove` always spares overlay
    // windows, while this one lets the caller choose.
    const int index =
        ExtensionsServiceNavigationSearch::GetIndexWindowExisting(_serviceNavigationInternal, window.Get());
    if (index < 0) return {};
    return ExtensionsServiceNavigation::HideWindowsAboveIndex(_serviceNavigationInternal, index,
                                                              ignoreOverlayWindow);
}

WindowBase* ServiceNavigation::GetWindowPrevious(std::string_view keyWindow, bool ignoreOverlayWindow) const {
    return ExtensionsServiceNavigationSearch::GetWindowPrevious(_serviceNavigationInternal, keyWindow,
                                                                ignoreOverlayWindow);
}

WindowBase* ServiceNavigation::GetWindowPrevious(bool ignoreOverlayWindow) const {
    return ExtensionsServiceNavigationSearch::GetWindowPrevious(_serviceNavigationInternal,
                                                                ignoreOverlayWindow);
}

WindowWidgets* ServiceNavigation::GetWindowFocused(bool ignoreOverlayWindow) const {
    // If the focused window is not a widgets window the result is null; no other window is looked
    // for.
    return dynamic_cast<WindowWidgets*>(_serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow));
}

WindowBase* ServiceNavigation::GetWindowFocused(std::string_view keyWindow) const {
    return _serviceNavigationInternal.GetWindowFocused(keyWindow, true);
}

Task<Handle<WindowBase>> ServiceNavigation::ShowScreenLock() {
    return ExtensionsServiceNavigationSpecialWindows::ShowScreenLock(_serviceNavigationInternal);
}

WindowBase* ServiceNavigation::GetWindowExisting(std::string_view keyWindow) const {
    return ExtensionsServiceNavigationSearch::GetWindowExisting(_serviceNavigationInternal, keyWindow);
}

void ServiceNavigation::TryUpdateViewModelInWindow(WindowBase* window) {
    // The cast gives null both for a null window and for one of another type, so callers need not
    // check first.
    if (auto* widgets = dynamic_cast<WindowWidgets*>(window)) widgets->UpdateFromViewModel();
}

}  // namespace jigsaw::inline ui
