#include "features/shell/dialogs/command_show_snackbar_alert.hpp"

#include "engine/di/container.hpp"
#include "engine/task/wait.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigShowSnackbar {
    std::string KeyActionClose = "button_close";
};

class CommandShowSnackbarAlert final : public Owner, public ICommandShowSnackbarAlert {
public:
    CommandShowSnackbarAlert(IServiceNavigation& serviceNavigation,
                             IBuilderViewModelWidget& builderViewModelWidget, ConfigShowSnackbar config)
        : _serviceNavigation(serviceNavigation),
          _builderViewModelWidget(builderViewModelWidget),
          _config(std::move(config)) {}

    Task<> Show(ConfigViewModelPtr configViewModel, ContextPtr context) override {
        _timeClose = Time::Now() + DelayAutoCloseSec;
        if (_taskShow.IsPending()) return {};
        return _taskShow = ShowInternal(std::move(configViewModel), std::move(context));
    }

private:
    static constexpr double DelayAutoCloseSec = 2;

    Task<> ShowInternal(ConfigViewModelPtr configViewModel, ContextPtr context) {
        const ViewModelPtr viewModel = _builderViewModelWidget.Build(context, configViewModel);
        if (!viewModel) throw NullError("No view model for the snackbar");

        const TaskSource<> closed;
        ComponentViewModelAction::Of(*viewModel).AddAction(_config.KeyActionClose, Callback<>([closed] {
                                                               closed.TrySetResult();
                                                           }));

        const Handle<WindowWidgets> window =
            co_await _serviceNavigation.ShowWindow(KeyWindow::WindowSnackbarAlert, viewModel, false);
        co_await WaitUntil([&] { return !window || !closed.IsPending() || Time::Now() >= _timeClose; });
        if (window) co_await _serviceNavigation.HideWindowAsync(window);
    }

    IServiceNavigation& _serviceNavigation;
    IBuilderViewModelWidget& _builderViewModelWidget;
    ConfigShowSnackbar _config;
    /// In scaled game time.
    double _timeClose = 0;
    Task<> _taskShow;
};

}  // namespace

void InstallerSnackbars::Install(Container& container) {
    container.Bind<CommandShowSnackbarAlert>().As<ICommandShowSnackbarAlert>().WithArguments(
        ConfigShowSnackbar{});
}

}  // namespace jigsaw::inline features
