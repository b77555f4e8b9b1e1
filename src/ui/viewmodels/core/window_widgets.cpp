/*
 * Hands a window's view model to the objects below it and tells the container's hooks of each
 * step. Several events attempt the pass, since the view model and the sub-objects may come in
 * either order; `_vmPassed` stops the attempts after the first that succeeds. Clean-up lowers that
 * flag again, which lets the next view model through.
 */
#include "ui/viewmodels/core/window_widgets.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowWidgets);

void WindowWidgets::Inject(Injector& inject) {
    _container = &inject.Required<Container>();
    _injectFromDi = true;
    _hooks.Collect(*_container);
}

bool WindowWidgets::HoldsFocus() const {
    return GetFocusState() == FocusState::Focused && _actionsRunning == 0 &&
           WindowSystem::GetTopInstanceForFocus() == this;
}

void WindowWidgets::OnPassContainer(Container& container) {
    if (!_injectFromDi) _container = &container;
}

void WindowWidgets::DoPassViewModel(const ViewModelPtr& viewModel) {
    // Cleaning up would dispose the very view model that is to be shown.
    if (viewModel && viewModel == _viewModel) return UpdateFromViewModel();

    // Must come before the assignment: it works on the old `_viewModel` and ends by setting the
    // member to null.
    CleanupViewModel();
    _viewModel = viewModel;
    PassViewModelToComponents();
    _hooks.OnInitializedViewModel();
}

void WindowWidgets::CleanupViewModel() {
    ExtensionsPass::CleanupInSubObjects(*this);
    if (const ViewModelPtr viewModel = _viewModel) {
        _hooks.OnDisposeWindowViewModel();
        if (viewModel->AutoDispose) viewModel->Dispose();
    }
    _vmPassed = false;
    _viewModel = nullptr;
}

void WindowWidgets::UpdateFromViewModel() {
    if (const ViewModelPtr viewModel = _viewModel)
        ExtensionsPass::PassToSubObjects(*this, viewModel, _container.Get());
}

void WindowWidgets::OnInit() {
    PassViewModelToComponents();
    _hooks.InitializeWindow();
}

void WindowWidgets::OnDeInit() {
    // The window's dispose hooks run while the view model is still in place; the clean-up then
    // ends that too.
    _hooks.DisposeWindow();
    CleanupViewModel();
}

void WindowWidgets::PassViewModelToComponents() {
    if (_vmPassed || !_viewModel || subObjects.empty()) return;
    try {
        UpdateFromViewModel();
        // Raised only when nothing threw. After a failure, which is just logged, the next layout
        // or show event tries again.
        _vmPassed = true;
    } catch (...) {
        RirEreruv::Exception("At " + Object().Name() + " " + MessageOf(std::current_exception()));
    }
}

}  // namespace jigsaw::inline ui
