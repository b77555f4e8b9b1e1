/*
 * Awaits a confirmation dialog and turns the key of the player's answer into a bool. Analytics
 * hears of it twice: once before the dialog is asked for, and once after the answer, as a hide
 * when the dialog was closed or as a result otherwise. The dialog's view model config is awaited
 * between the first event and the dialog.
 */
#include "features/start/screen/command_show_confirmation_restart.hpp"

#include "engine/di/container.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline features {
namespace {

// Both events use this as their parameter key, so show, hide and result are reported under one
// name.
constexpr auto KeyConfirmResetProgress = "confirm_reset_progress";

struct EventAnalyticConfirmResetProgressShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyConfirmResetProgress, state);
    }
};

struct EventAnalyticConfirmResetProgressResult {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool result = false;
    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyConfirmResetProgress, result ? "confirm" : "cancel");
    }
};

class CommandShowConfirmationRestart final : public Owner, public ICommandShowConfirmationRestart {
public:
    CommandShowConfirmationRestart(ICommandShowDialogConfirmation& commandShowDialogConfirmation,
                                   IProviderConfigViewModelAsync& configBuildersConfirmation,
                                   IServiceAnalyticEvents& serviceAnalyticEvents)
        : _commandShowDialogConfirmation(commandShowDialogConfirmation),
          _configBuildersConfirmation(configBuildersConfirmation),
          _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<bool> ShowConfirmation() override {
        // Sent before the first `co_await`, so the show is reported even when loading the config
        // or opening the dialog throws.
        _serviceAnalyticEvents.SendEvent(EventAnalyticConfirmResetProgressShowHide{true});
        const ConfigViewModelPtr config = co_await _configBuildersConfirmation.Value();
        const std::string key =
            co_await _commandShowDialogConfirmation.ShowConfirmation(config, MakeContext());

        const auto& keys = _commandShowDialogConfirmation.ConfigShowConfirmation();
        const bool confirmed = key == keys.KeyActionConfirm();
        // The close key reports a hide and returns false, the confirm key reports "confirm" and
        // returns true, and any other key reports "cancel" and returns false.
        if (key == keys.KeyActionClose()) {
            _serviceAnalyticEvents.SendEvent(EventAnalyticConfirmResetProgressShowHide{false});
        } else {
            _serviceAnalyticEvents.SendEvent(EventAnalyticConfirmResetProgressResult{confirmed});
        }
        co_return confirmed;
    }

private:
    ICommandShowDialogConfirmation& _commandShowDialogConfirmation;
    IProviderConfigViewModelAsync& _configBuildersConfirmation;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace

void InstallerCommandShowConfirmationRestart::InstallBindings(Container& container) {
    // `CommandShowScreenStartPuzzle` takes the same provider interface with another path, so the
    // binding is limited to this one class to keep the two configs apart.
    DiExtensions::BindResourceConfigViewModelAsync(
        container, ConfigViewModelAt("viewmodels/start_puzzle/dialog_restart"))
        .OnlyFor<CommandShowConfirmationRestart>();
    container.Bind<CommandShowConfirmationRestart>().As<ICommandShowConfirmationRestart>();
}

}  // namespace jigsaw::inline features
