#include "features/ads/widgets/command_show_alert_no_ad.hpp"

#include "engine/di/container.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline features {
namespace {

class CommandShowAlertNoAdAvailable final : public ICommandShowAlertNoAdAvailable, public Owner {
public:
    CommandShowAlertNoAdAvailable(ICommandShowSnackbarAlert& commandShowSnackbar,
                                  IProviderConfigViewModelAsync& configViewModel,
                                  IServiceNavigation& serviceNavigation)
        : _commandShowSnackbar(commandShowSnackbar),
          _configViewModel(configViewModel),
          _serviceNavigation(serviceNavigation) {}

    /// The bar answers a button of the window in front, and has nothing to say once that window has gone.
    Task<> ShowAlertNoAds() override {
        const Handle<WindowBase> screen = _serviceNavigation.GetWindowFocused();
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        co_await _commandShowSnackbar.Show(config, std::make_shared<ContextViewModel>(), screen);
    }

private:
    ICommandShowSnackbarAlert& _commandShowSnackbar;
    IProviderConfigViewModelAsync& _configViewModel;
    IServiceNavigation& _serviceNavigation;
};

}  // namespace

void InstallerUiAlertNoAds::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/snackbar_no_ad")
        .WhenInjectedInto<CommandShowAlertNoAdAvailable>();
    container.Bind<CommandShowAlertNoAdAvailable>().As<ICommandShowAlertNoAdAvailable>();
}

}  // namespace jigsaw::inline features
