/*
 * Shows and hides the loading window and lets the two calls overlap. `_taskShow` is the show that
 * later callers join, `_showing` is how a hide calls it off, and `_taskHide` is what the next show
 * waits for before it asks navigation for the window. A hide therefore closes a window that is
 * present and also cancels the token, which `Show` checks before and after the window is brought
 * up. Two graph actions wrap the command.
 */
#include "features/shell/loading/command_show_hide_screen_load.hpp"

#include "app/support/graph_states.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/screen_load_button_cancel.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {
namespace {

struct KeyAnalyticDialogLoading {
    static constexpr auto DialogLoading = "dialog_loading";
    static constexpr auto Cancel = "cancel";
};

struct EventAnalyticDialogLoadingShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyAnalyticDialogLoading::DialogLoading, state);
    }
};

struct EventAnalyticDialogLoadingCancel {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalyticDialogLoading::DialogLoading, KeyAnalyticDialogLoading::Cancel);
    }
};

class CommandShowHideScreenLoad final : public Owner, public ICommandShowHideScreenLoad {
public:
    CommandShowHideScreenLoad(IServiceNavigation& serviceNavigation, ConfigShowScreenLoad config,
                              IProviderConfigViewModelAsync& configViewModel,
                              IBuilderViewModelWidget& builderViewModelWidget,
                              IServiceAnalyticEvents& serviceAnalyticEvents)
        : _serviceNavigation(serviceNavigation),
          _config(std::move(config)),
          _configViewModel(configViewModel),
          _builderViewModelWidget(builderViewModelWidget),
          _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<> ShowScreenLoad(Callback<> actionOnCancel) override {
        if (GetScreenLoadShown()) return {};
        // A second call gets the task of the first, sends no second event, and its callback is
        // dropped. A show that was called off is not joined, since it ends without an overlay; a
        // fresh one starts instead.
        if (IsShowOnItsWay()) return _taskShow;

        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogLoadingShowHide{true});
        // The token goes in by value, so a show that was called off keeps its own cancelled token
        // after Renew has made one for its successor.
        return _taskShow = Show(std::move(actionOnCancel), _showing.Renew());
    }

    void HideScreenLoad(bool cancelled) override {
        WindowBase* window = GetScreenLoadShown();
        if (!window && !IsShowOnItsWay()) return;

        // One event per hide: a cancel is reported in place of the closing, not in addition to it.
        if (cancelled) {
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogLoadingCancel{});
        } else {
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogLoadingShowHide{false});
        }
        // Needed with a window present too: the show may still be awaiting navigation, and a new
        // ShowScreenLoad must not join it.
        _showing.Cancel();
        if (window) Hide(window);
    }

    WindowBase* GetScreenLoadShown() const override {
        WindowBase* window = _serviceNavigation.GetWindowExisting(KeyWindow::WindowScreenLoad);
        // A window that exists but is not initialised counts as absent, so a hide at that stage
        // works through the token alone.
        const bool isPresent = window && window->GetState() != ObjectState::NotInitialized &&
                               window->GetState() != ObjectState::Hidden;
        return isPresent ? window : nullptr;
    }

private:
    bool IsShowOnItsWay() const { return _taskShow.IsPending() && !_showing.IsCancellationRequested(); }

    Task<> Show(Callback<> actionOnCancel, CancellationToken hidden) {
        // Both showings use the one window key, so the last closing must end first. The member is
        // read at each test, so a hide that starts during the wait is waited for as well.
        co_await WaitUntil([this] { return _taskHide.IsCompleted(); });
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        // Hidden during the waits above: no window is asked for, and the task ends normally for
        // those who await it.
        if (hidden.IsCancellationRequested()) co_return;

        const ViewModelPtr viewModel = _builderViewModelWidget.Build(nullptr, config);
        if (!viewModel) throw NullError("No view model for the loading overlay");
        if (actionOnCancel)
            ComponentViewModelAction::Of(*viewModel).AddAction(_config.KeyActionCancel(), actionOnCancel);

        const Handle<WindowWidgets> window =
            co_await _serviceNavigation.ShowWindow(KeyWindow::WindowScreenLoad, viewModel);
        // The hide came while navigation was still putting its lock up.
        if (hidden.IsCancellationRequested() && window && window->IsVisibleSelf()) Hide(window);
    }

    void Hide(Handle<WindowBase> window) {
        // Stored for the next show to wait on, and forgotten because HideScreenLoad returns
        // without waiting.
        _taskHide = _serviceNavigation.HideWindowAsync(std::move(window));
        _taskHide.Forget();
    }

    IServiceNavigation& _serviceNavigation;
    ConfigShowScreenLoad _config;
    IProviderConfigViewModelAsync& _configViewModel;
    IBuilderViewModelWidget& _builderViewModelWidget;
    IServiceAnalyticEvents& _serviceAnalyticEvents;

    CancellationSource _showing;
    Task<> _taskShow;
    Task<> _taskHide;
};

class ActionLoader : public ActionTaskAsync {
public:
    void Inject(Injector& inject) final { inject(_command); }

protected:
    Dependency<ICommandShowHideScreenLoad> _command;
};

class ActionShowLoader final : public ActionLoader {
    Task<bool> Invoke() override {
        co_await _command->ShowScreenLoad();
        co_return true;
    }
};

class ActionHideLoader final : public ActionLoader {
    Task<bool> Invoke() override {
        _command->HideScreenLoad(false);
        co_return true;
    }
};

JIGSAW_TYPE(ActionShowLoader);
JIGSAW_TYPE(ActionHideLoader);

}  // namespace

void InstallerScreenLoad::InstallBindings(Container& container) {
    // Limited to this command because the main screen binds a provider of the same type for its
    // own.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowHideScreenLoad>();
    container.Bind<CommandShowHideScreenLoad>().As<ICommandShowHideScreenLoad>().WithArguments(
        configShowScreenLoad);
    InstallerScreenLoadButtonCancel::Install(container);
}

}  // namespace jigsaw::inline features
