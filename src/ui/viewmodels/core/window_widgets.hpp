#pragma once

#include "events/bus/event_bus.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/core/window_hooks.hpp"
#include "ui/windows/core/layout_window_type.hpp"

namespace jigsaw::inline ui {

class ModelPaging;

/// The window of every screen and dialog. It hands its view model to its widgets as soon as it has both, and
/// gives it up when it has hidden.
class WindowWidgets final : public LayoutWindowType, public IPassViewModel, public IPassContainer {
    // Before the public reference to it.
    events::EventBus _eventBus;

public:
    /// Null before it is handed one, and after its hide.
    const ViewModelPtr& ViewModel() const { return _viewModel; }
    /// For what concerns this window alone, such as the choice of a page. It lives as long as the window.
    IEventBus& EventBus = _eventBus;

    /// A window that a container has injected keeps that one.
    void OnPassContainer(Container& container) override;
    /// Cleans the present one up first.
    void DoPassViewModel(const ViewModelPtr& viewModel) override;
    /// Also disposes the view model, if its `AutoDispose` is set.
    void CleanupViewModel() override;
    /// Passes the same view model again, so that the widgets show current values.
    void UpdateFromViewModel();

    /// The main paging of its view model; null without one.
    std::shared_ptr<ModelPaging> GetModelPagingRoot() const;
    /// The view model of the page that it shows, or with `deepRecursive` of the innermost page; its own
    /// without a page.
    ViewModelPtr GetViewModelPageCurrentlyOpened(bool deepRecursive) const;
    /// Does nothing when that page is open. Throws when it has no paging, or that has no such page.
    void SelectPageInRoot(std::string_view keyPage);

    void Inject(Injector& inject) override;

    /// Counts the actions that its buttons run, which may be about to open the next window.
    void CountActionRunning(bool running) { _actionsRunning += running ? 1 : -1; }
    /// It has the focus, and nothing is about to take it: no action of its buttons runs and no window is
    /// opening over it. Only then is the back key, or a prompt over it, its own; else the two would open
    /// together, the question of leaving the game over the settings, say.
    bool HoldsFocus() const;

private:
    void OnInit() override;
    void OnDeInit() override;
    void OnLayoutReady() override { PassViewModelToComponents(); }
    void OnShowBegin() override { PassViewModelToComponents(); }
    void OnHideEnd() override { CleanupViewModel(); }

    void PassViewModelToComponents();

    ViewModelPtr _viewModel;
    Handle<Container> _container;
    WindowHooks _hooks;
    int _actionsRunning = 0;
    bool _vmPassed = false;
    bool _injectFromDi = false;
};

}  // namespace jigsaw::inline ui
