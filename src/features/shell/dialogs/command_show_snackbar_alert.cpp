#include "features/shell/dialogs/command_show_snackbar_alert.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/shell/key_window.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {

void ConfigShowSnackbar::Describe(Fields<ConfigShowSnackbar>& fields) {
    fields("keyActionClose", &ConfigShowSnackbar::keyActionClose);
}

JIGSAW_TYPE(ConfigShowSnackbar);

namespace {

class CommandShowSnackbarAlert final : public Owner, public ICommandShowSnackbarAlert {
public:
    CommandShowSnackbarAlert(IServiceNavigation& serviceNavigation,
                             IBuilderViewModelWidget& builderViewModelWidget,
                             std::shared_ptr<const IConfigShowSnackbar> configShowSnackbar)
        : _serviceNavigation(serviceNavigation),
          _builderViewModelWidget(builderViewModelWidget),
          _configShowSnackbar(std::move(configShowSnackbar)) {}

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
        ComponentViewModelAction::Of(*viewModel)
            .AddAction(_configShowSnackbar->KeyActionClose(),
                       Callback<>([closed] { closed.TrySetResult(); }));

        const Handle<WindowWidgets> window =
            co_await _serviceNavigation.ShowWindow(KeyWindow::WindowSnackbarAlert, viewModel, false);
        // A bar that navigation could not show still lives its time, as one hidden with all windows does.
        co_await WaitUntil([&] { return !closed.IsPending() || Time::Now() >= _timeClose; });
        if (window) co_await _serviceNavigation.HideWindowAsync(window);
    }

    IServiceNavigation& _serviceNavigation;
    IBuilderViewModelWidget& _builderViewModelWidget;
    std::shared_ptr<const IConfigShowSnackbar> _configShowSnackbar;
    /// In scaled game time.
    double _timeClose = 0;
    Task<> _taskShow;
};

}  // namespace

void InstallerSnackbars::Install(Container& container, Options options) {
    if (!options.configShowSnackbar) throw NullError("The snackbars need their configuration");
    container.Bind<CommandShowSnackbarAlert>().As<ICommandShowSnackbarAlert>().WithArguments(
        std::move(options.configShowSnackbar));
}

}  // namespace jigsaw::inline features
