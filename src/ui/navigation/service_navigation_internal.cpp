#include "ui/navigation/service_navigation_internal.hpp"

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

WindowPredicate Considered(bool ignoreOverlayWindow) {
    if (!ignoreOverlayWindow) return {};
    return [](const WindowBase& window) { return !window.overlayWindow; };
}

}  // namespace

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindowAsync(std::string keyWindow,
                                                                    Callback<WindowBase&> onInitialized) {
    // The window is open before it has loaded, and one that fails half-way must not stay so.
    const std::size_t countBefore = GetOpenedWindows().size();
    WindowSystem::Shown show;
    if (!Guarded([&] { show = WindowSystem::Show(keyWindow, onInitialized); })) co_return nullptr;
    const bool isNew = GetOpenedWindows().size() > countBefore;
    const Handle<WindowBase> spawned = isNew ? GetOpenedWindows().back().instance : nullptr;

    if (co_await Succeeds(show)) co_return co_await CompleteWindowShow(show.Result());
    if (spawned) WindowSystem::Clean(*spawned);
    co_return nullptr;
}

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindowAsync(Handle<WindowBase> window,
                                                                    TransitionParameters parameters) {
    if (!window) {
        RirEreruv::Exception("Null window passed on show");
        return {};
    }
    window->Show(parameters).Forget();
    return CompleteWindowShow(window);
}

Task<Handle<WindowBase>> ServiceNavigationInternal::ShowWindow(const std::string& keyWindow,
                                                               TransitionParameters parameters) {
    return WindowSystem::Show(keyWindow, {}, parameters);
}

Task<Handle<WindowBase>> ServiceNavigationInternal::CompleteWindowShow(Handle<WindowBase> window) {
    const int id = window ? window->WindowId : 0;
    while (window && window->WindowId == id && WindowSystem::GetStack().Contains(*window)) {
        if (window->GetState() == ObjectState::Shown && window->LayoutReady) co_return window;
        co_await NextFrame();
    }
    co_return nullptr;
}

Task<> ServiceNavigationInternal::HideWindowAsync(Handle<WindowBase> window) {
    if (window) return Succeeds(window->Hide());
    RirEreruv::Exception("Null window passed");
    return {};
}

Task<> ServiceNavigationInternal::HideAllWindows(bool ignoreOverlayWindow) {
    return WindowSystem::HideAll(Considered(ignoreOverlayWindow));
}

const std::vector<WindowItem>& ServiceNavigationInternal::GetOpenedWindows() const {
    return WindowSystem::GetCurrentOpened();
}

WindowBase* ServiceNavigationInternal::GetWindowFocused(bool ignoreOverlayWindow) const {
    return WindowSystem::GetTopInstanceForFocus(Considered(ignoreOverlayWindow));
}

WindowBase* ServiceNavigationInternal::GetWindowFocused(std::string_view keyWindow,
                                                        bool ignoreOverlayWindow) const {
    return WindowSystem::GetFocused(keyWindow, Considered(ignoreOverlayWindow));
}

WindowBase* ServiceNavigationInternal::GetWindowPrevious(const WindowBase* windowCurrent,
                                                         bool ignoreOverlayWindow) const {
    if (!windowCurrent) return nullptr;
    WindowBase* previous = WindowSystem::GetPreviousWindow(*windowCurrent).instance.Get();
    const bool isSkipped = previous && ignoreOverlayWindow && previous->overlayWindow;
    return isSkipped ? GetWindowPrevious(previous, true) : previous;
}

}  // namespace jigsaw::inline ui
