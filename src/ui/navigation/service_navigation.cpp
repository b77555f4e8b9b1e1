#include "ui/navigation/service_navigation.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "ui/navigation/service_navigation_internal.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {
namespace {

bool ShouldHide(const WindowBase& window, bool ignoreOverlayWindow) {
    if (window.KeyWindow == KeyWindowPredefined::WindowScreenLock) return false;
    return !(ignoreOverlayWindow && window.overlayWindow) && window.GetState() == ObjectState::Shown;
}

}  // namespace

ScreenLockGuard::~ScreenLockGuard() {
    if (_lock) _lock->Hide({.data = {.immediately = true}}).Forget();
}

ServiceNavigation::ServiceNavigation(IServiceNavigationInternal& serviceNavigationInternal,
                                     IBuilderViewModelWidget& builderViewModel, Container& container)
    : _serviceNavigationInternal(serviceNavigationInternal),
      _builderViewModel(builderViewModel),
      _container(container) {}

IServiceNavigation::Shown ServiceNavigation::ShowWindow(std::string keyWindow, ContextPtr context,
                                                        ConfigViewModelPtr configViewModel, bool withLock) {
    // Before the build, whose custom builders may have effects.
    if (const auto last = OpenedLastIfItIs(keyWindow)) co_return last.As<WindowWidgets>();

    const ViewModelPtr viewModel = _builderViewModel.Build(context, configViewModel);
    const Handle<WindowWidgets> window = co_await ShowWindow(keyWindow, viewModel, withLock);
    if (!window && viewModel) viewModel->Dispose();
    co_return window;
}

IServiceNavigation::Shown ServiceNavigation::ShowWindow(std::string keyWindow, ViewModelPtr viewModel,
                                                        bool withLock) {
    if (const auto last = OpenedLastIfItIs(keyWindow)) co_return last.As<WindowWidgets>();

    const Shown show = OpenOnTop(keyWindow, viewModel, withLock);
    if (!co_await Succeeds(show)) co_return nullptr;
    HideWindowsAbove(show.Result(), true).Forget();
    co_return show.Result();
}

IServiceNavigation::Shown ServiceNavigation::OpenOnTop(std::string keyWindow, ViewModelPtr viewModel,
                                                       bool withLock) {
    const ScreenLockGuard lock(co_await (withLock ? ShowScreenLock() : Task<Handle<WindowBase>>()));
    const auto handOver = [this, viewModel](WindowBase& window) {
        if (auto* widgets = dynamic_cast<WindowWidgets*>(&window)) {
            widgets->OnPassContainer(_container);
            widgets->DoPassViewModel(viewModel);
        }
    };
    const auto window = co_await _serviceNavigationInternal.ShowWindowAsync(keyWindow, {this, handOver});
    co_return window.As<WindowWidgets>();
}

Task<> ServiceNavigation::NavigateBack(bool ignoreOverlayWindow) {
    const ScreenLockGuard lock(co_await ShowScreenLock());
    const Handle<WindowBase> current = _serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow);
    const Handle<WindowBase> previous = _serviceNavigationInternal.GetWindowPrevious(current.Get(), true);

    if (const auto widgets = previous.As<WindowWidgets>()) widgets->UpdateFromViewModel();
    co_await _serviceNavigationInternal.ShowWindowAsync(previous, {.data = {.immediately = true}});
    co_await NextFrame();
    if (current) co_await HideWindowAsync(current);
}

Task<> ServiceNavigation::HideWindowAsync(Handle<WindowBase> window) {
    return _serviceNavigationInternal.HideWindowAsync(std::move(window));
}

void ServiceNavigation::HideWindowFocused(std::string_view keyWindow) {
    if (WindowBase* window = GetWindowFocused(keyWindow)) window->Hide().Forget();
}

Task<> ServiceNavigation::HideWindowsAbove(Handle<WindowBase> window, bool ignoreOverlayWindow) {
    // A copy, since windows leave the list as they hide.
    const std::vector<WindowItem> opened = _serviceNavigationInternal.GetOpenedWindows();
    if (std::ranges::count(opened, window, &WindowItem::instance) == 0) co_return;

    for (const WindowItem& item : std::views::reverse(opened)) {
        if (item.instance == window) break;
        if (item.instance && ShouldHide(*item.instance, ignoreOverlayWindow))
            co_await HideWindowAsync(item.instance);
    }
}

Task<> ServiceNavigation::HideAllWindows(bool ignoreOverlayWindow) {
    return _serviceNavigationInternal.HideAllWindows(ignoreOverlayWindow);
}

Task<Handle<WindowBase>> ServiceNavigation::ShowScreenLock() {
    return _serviceNavigationInternal.ShowWindow(KeyWindowPredefined::WindowScreenLock,
                                                 {.data = {.immediately = true}});
}

WindowBase* ServiceNavigation::GetWindowExisting(std::string_view keyWindow) const {
    for (const WindowItem& item : _serviceNavigationInternal.GetOpenedWindows()) {
        if (item.instance->KeyWindow == keyWindow) return item.instance.Get();
    }
    return nullptr;
}

WindowWidgets* ServiceNavigation::GetWindowFocused(bool ignoreOverlayWindow) const {
    return dynamic_cast<WindowWidgets*>(_serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow));
}

WindowBase* ServiceNavigation::GetWindowFocused(std::string_view keyWindow) const {
    return _serviceNavigationInternal.GetWindowFocused(keyWindow, true);
}

WindowBase* ServiceNavigation::GetWindowPrevious(bool ignoreOverlayWindow) const {
    const WindowBase* focused = _serviceNavigationInternal.GetWindowFocused(ignoreOverlayWindow);
    return _serviceNavigationInternal.GetWindowPrevious(focused, ignoreOverlayWindow);
}

WindowBase* ServiceNavigation::GetWindowPrevious(std::string_view keyWindow, bool ignoreOverlayWindow) const {
    const WindowBase* focused = _serviceNavigationInternal.GetWindowFocused(keyWindow, ignoreOverlayWindow);
    return _serviceNavigationInternal.GetWindowPrevious(focused, ignoreOverlayWindow);
}

Handle<WindowBase> ServiceNavigation::OpenedLastIfItIs(std::string_view keyWindow) const {
    const std::vector<WindowItem>& opened = _serviceNavigationInternal.GetOpenedWindows();
    return !opened.empty() && opened.back().instance->KeyWindow == keyWindow ? opened.back().instance
                                                                             : nullptr;
}

}  // namespace jigsaw::inline ui
