#include "features/shell/dialogs/command_show_snackbar_alert.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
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
        ResetLifeCycle();
        if (_taskShow.IsPending()) return {};
        return _taskShow = ShowInternal(std::move(configViewModel), std::move(context));
    }

    /// The life of a bar, in scaled game time.
    static constexpr double DelayConfirmationAutoClose = 2;

private:
    void ResetLifeCycle() { _lifeTime = DelayConfirmationAutoClose; }

    /// Counts the bar's life down by each frame's time, the first at once.
    Task<> LifeCycle() {
        // The count of a bar that was closed early ends with that bar: it must not run the next one's down.
        const int lifeNumber = ++_lifeNumber;
        while (_lifeTime > 0 && lifeNumber == _lifeNumber) {
            _lifeTime -= Time::DeltaTime();
            co_await NextFrame();
        }
    }

    Task<> ShowInternal(ConfigViewModelPtr configViewModel, ContextPtr context) {
        const ViewModelPtr viewModel = _builderViewModelWidget.Build(context, configViewModel, nullptr);
        if (!viewModel) throw NullError("No view model for the snackbar");
        const TaskSource<> closed;
        GetOrCreateComponentAction(*viewModel)
            .AddAction(_configShowSnackbar->KeyActionClose(),
                       Callback<>([closed] { closed.TrySetResult(); }));
        // From before the show, whose animation counts against the bar's life.
        const Task<> lifeCycle = LifeCycle();
        const Handle<WindowWidgets> window =
            co_await _serviceNavigation.ShowWindow(KeyWindow::WindowSnackbarAlert, viewModel, false);
        // A bar that navigation could not show still lives its time, as one hidden with all windows does.
        co_await WhenAny({closed.GetTask(), lifeCycle});
        if (window) co_await _serviceNavigation.HideWindowAsync(window);
        ++_lifeNumber;
    }

    static ComponentViewModelAction& GetOrCreateComponentAction(IViewModelWidget& viewModel) {
        return CommandShowWindowAwaitActions::GetOrCreateComponentAction(viewModel);
    }

    IServiceNavigation& _serviceNavigation;
    IBuilderViewModelWidget& _builderViewModelWidget;
    std::shared_ptr<const IConfigShowSnackbar> _configShowSnackbar;
    /// In scaled game time.
    double _lifeTime = 0;
    Task<> _taskShow;
    int _lifeNumber = 0;
};

}  // namespace

void InstallerSnackbars::InstallBindings(Container& container) {
    if (!configShowSnackbar) throw NullError("The snackbars need their configuration");
    container.Bind<CommandShowSnackbarAlert>().As<ICommandShowSnackbarAlert>().WithArguments(
        configShowSnackbar);
}

}  // namespace jigsaw::inline features
