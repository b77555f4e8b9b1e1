/*
 * Gathers the window and view model hooks that one container binds itself and relays each event to
 * them. A new collection replaces the lists, so events reach no hook until it has run.
 */
#include "ui/viewmodels/core/window_hooks.hpp"

#include <utility>

#include "engine/di/container.hpp"

namespace jigsaw::inline ui {
namespace {

template <class Hook>
void CollectOwn(Container& container, std::vector<Hook*>& hooks) {
    hooks = container.ResolveAll<Hook>();
    // The cut takes the tail, so it relies on the parent's hooks standing last: of five in all
    // with two from the parent, the first three stay.
    if (Container* parent = container.Parent())
        hooks.resize(hooks.size() - parent->ResolveAll<Hook>().size());
}

}  // namespace

void WindowHooks::Collect(Container& container) {
    CollectOwn(container, _initializablesWindow);
    CollectOwn(container, _disposablesWindow);
    CollectOwn(container, _initializablesViewModel);
    CollectOwn(container, _disposablesViewModel);
}

void WindowHooks::InitializeWindow() {
    // Set before the loop, so that the dispose hooks still run when one of these throws.
    _isInitialized = true;
    for (auto* hook : _initializablesWindow) hook->InitializeWindow();
}

void WindowHooks::DisposeWindow() {
    // The flag falls before the hooks run, so one that leads back here does not run them twice.
    if (!std::exchange(_isInitialized, false)) return;
    for (auto* hook : _disposablesWindow) hook->DisposeWindow();
}

void WindowHooks::OnInitializedViewModel() const {
    for (auto* hook : _initializablesViewModel) hook->OnInitializedViewModel();
}

void WindowHooks::OnDisposeWindowViewModel() const {
    for (auto* hook : _disposablesViewModel) hook->OnDisposeWindowViewModel();
}

}  // namespace jigsaw::inline ui
