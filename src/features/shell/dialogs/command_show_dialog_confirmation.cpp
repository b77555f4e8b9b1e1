/*
 * Asks a confirmation question by showing a window with three configured buttons and handing back
 * the key of the one pressed. Each overload of ShowConfirmation leads to the one that takes a
 * window key, which passes the three keys to ICommandShowWindowAwaitActions, and that does the
 * showing and the waiting. The installer binds both commands and insists on the configuration that
 * supplies the keys.
 */
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/shell/key_window.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"

namespace jigsaw::inline features {

// The quoted names are the ones under which the fields are described, so renaming one must go
// along with the assets that use it.
void ConfigShowConfirmation::Describe(Fields<ConfigShowConfirmation>& fields) {
    fields("keyActionConfirm", &ConfigShowConfirmation::keyActionConfirm);
    fields("keyActionCancel", &ConfigShowConfirmation::keyActionCancel);
    fields("keyActionClose", &ConfigShowConfirmation::keyActionClose);
}

JIGSAW_TYPE(ConfigShowConfirmation);

namespace {

class CommandShowDialogConfirmation final : public Owner, public ICommandShowDialogConfirmation {
public:
    CommandShowDialogConfirmation(IBuilderViewModelWidget& builderViewModelWidget,
                                  std::shared_ptr<const IConfigShowConfirmation> configShowConfirmation,
                                  ICommandShowWindowAwaitActions& commandShowWindowAwaitActions)
        : _builderViewModelWidget(builderViewModelWidget),
          _config(std::move(configShowConfirmation)),
          _commandShowWindowAwaitActions(commandShowWindowAwaitActions) {}

    const IConfigShowConfirmation& ConfigShowConfirmation() const override { return *_config; }

    Task<std::string> ShowConfirmation(ConfigViewModelPtr configViewModel, ContextPtr context) override {
        // Awaited rather than passed on, because only the key is wanted. With auto-hide on, an
        // answered window has already hidden by then, so dropping its handle loses nothing.
        const ResultShowWindow result =
            co_await ShowConfirmation(_builderViewModelWidget.Build(context, configViewModel), true);
        co_return result.KeyResponse;
    }

    Task<ResultShowWindow> ShowConfirmation(ViewModelPtr viewModel, bool autoHideWindow) override {
        return ShowConfirmation(KeyWindow::WindowDialogConfirmation, std::move(viewModel), autoHideWindow);
    }

    // The three keys go in without work of their own, so each merely ends the wait and comes back
    // as KeyResponse.
    Task<ResultShowWindow> ShowConfirmation(std::string keyWindow, ViewModelPtr viewModel,
                                            bool autoHideWindow) override {
        return _commandShowWindowAwaitActions.ShowWindow(std::move(keyWindow), std::move(viewModel),
                                                         OptionsAwaitActions(autoHideWindow)
                                                             .AddAction(_config->KeyActionConfirm())
                                                             .AddAction(_config->KeyActionCancel())
                                                             .AddAction(_config->KeyActionClose()));
    }

private:
    IBuilderViewModelWidget& _builderViewModelWidget;
    std::shared_ptr<const IConfigShowConfirmation> _config;
    ICommandShowWindowAwaitActions& _commandShowWindowAwaitActions;
};

}  // namespace

void InstallerDialogsCore::InstallBindings(Container& container) {
    // The command dereferences its configuration unchecked, so a null one has to stop here, at
    // installation.
    if (!configShowConfirmation) throw NullError("The confirmation dialog needs its configuration");
    container.Bind<CommandShowDialogConfirmation>().As<ICommandShowDialogConfirmation>().WithArguments(
        configShowConfirmation);
    // The command bound above takes this interface in its constructor.
    container.Bind<CommandShowWindowAwaitActions>().As<ICommandShowWindowAwaitActions>();
}

}  // namespace jigsaw::inline features
