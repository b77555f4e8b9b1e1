/*
 * Shows the snackbar by waiting for its view model configuration and handing it, with a newly made
 * context, to the general snackbar command. The installer binds that configuration from its
 * resource for this command alone.
 */
#include "features/ads/widgets/command_show_alert_no_ad.hpp"

#include "engine/di/container.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"

namespace jigsaw::inline features {
namespace {

class CommandShowAlertNoAdAvailable final : public ICommandShowAlertNoAdAvailable, public Owner {
public:
    CommandShowAlertNoAdAvailable(ICommandShowSnackbarAlert& commandShowSnackbar,
                                  IProviderConfigViewModelAsync& configViewModel)
        : _commandShowSnackbar(commandShowSnackbar), _configViewModel(configViewModel) {}

    Task<> ShowAlertNoAds(ContextPtr) override {
        // The task suspends here and reads another member afterwards, so the command has to
        // outlive the task it returned.
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        co_await _commandShowSnackbar.Show(config, std::make_shared<ContextViewModel>());
    }

private:
    ICommandShowSnackbarAlert& _commandShowSnackbar;
    IProviderConfigViewModelAsync& _configViewModel;
};

}  // namespace

void InstallerUiAlertNoAds::InstallBindings(Container& container) {
    ExtensionsContainer::BindValueResourceAsync<ConfigViewModelWidgetAsset>(container, _snackbar)
        .OnlyFor<CommandShowAlertNoAdAvailable>();
    // Callers ask for the interface, since the class itself is local to this translation unit.
    container.Bind<CommandShowAlertNoAdAvailable>().As<ICommandShowAlertNoAdAvailable>();
}

}  // namespace jigsaw::inline features
