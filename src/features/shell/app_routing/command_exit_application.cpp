/*
 * Asks the player to confirm leaving the game and quits only on the confirming answer. A button
 * press, through `InvokeWidget`, and a caller of `ICommandExitApplication` run the same coroutine,
 * so both give the same dialog and the same analytics. The steps are strictly ordered: report the
 * dialog, wait for its configuration, wait for the answer, then either report and quit or report
 * that the dialog was closed.
 */
#include "features/shell/app_routing/command_exit_application.hpp"

#include <utility>

#include "engine/host/application.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline features {
namespace {

constexpr auto SubEventId = "dialog_exit_game";

// Shares its event id and `SubEventId` with the quit report below; `_state` is true for showing
// and false for hiding.
struct EventAnalyticDialogExitGameShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool _state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

struct EventAnalyticDialogExitGameQuit {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, "exit"); }
};

class CommandExitApplication final : public Owner,
                                     public ICommandActionWidget,
                                     public ICommandExitApplication {
public:
    CommandExitApplication(ICommandShowDialogConfirmation& confirmation,
                           IProviderConfigViewModelAsync& configViewModel,
                           IServiceAnalyticEvents& serviceAnalyticEvents)
        : _confirmation(confirmation),
          _configViewModel(configViewModel),
          _serviceAnalyticEvents(serviceAnalyticEvents) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return Invoke();
    }

    Task<> Invoke() override {
        // Sent before the first wait, so it is reported even while the configuration is still
        // loading.
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogExitGameShowHide{true});
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        const std::string answer = co_await _confirmation.ShowConfirmation(config, MakeContext());

        // Every answer other than the confirm key counts as staying, whatever its text.
        if (answer == _confirmation.ConfigShowConfirmation().KeyActionConfirm()) {
            // Must come before `Quit`, which ends the application. No hide event follows on this
            // path, so a show is matched by either an exit or a hide.
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogExitGameQuit{});
            Application::Quit();
        } else {
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogExitGameShowHide{false});
        }
    }

private:
    ICommandShowDialogConfirmation& _confirmation;
    IProviderConfigViewModelAsync& _configViewModel;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace

void InstallerNavigationUi::InstallBindings(Container& container) {
    ExtensionsContainer::BindValueResourceAsync<ConfigViewModelWidgetAsset>(container,
                                                                            _configViewModelDialogConfirmExit)
        .OnlyFor<CommandExitApplication>();
    container.Bind<CommandExitApplication>().As<CommandExitApplication, ICommandExitApplication>();
}

}  // namespace jigsaw::inline features
