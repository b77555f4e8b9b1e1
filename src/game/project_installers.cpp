// Binding order is the order of every list that the container hands out, such as the listeners of a pause.
// Whatever owns a saved file or a remote value must be bound here, or it is never loaded.
#include "game/project_installers.hpp"

#include "app/destroy/service_destroy.hpp"
#include "app/device/installer_device_info.hpp"
#include "app/lua/executor_script_lua.hpp"
#include "app/startup/service_app_life_cycle.hpp"
#include "app/startup/service_app_pause.hpp"
#include "app/startup/setup_bootstrap_environment.hpp"
#include "app/support/command_open_link.hpp"
#include "app/time/controller_event_date_changed.hpp"
#include "app/time/service_time_scale.hpp"
#include "app/values/installer_asset_inject.hpp"
#include "app/values/provider_dynamic_resolve.hpp"
#include "collections/encryptor.hpp"
#include "collections/serializer.hpp"
#include "collections/web/provider_internet.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "events/conditions/condition.hpp"
#include "features/economy/wallet/installer_wallet.hpp"
#include "features/prompts/tutorial/service_tutorial_state.hpp"
#include "game/start_up_stages.hpp"
#include "remote_config/installer_remote_config.hpp"
#include "services/analytics/startup/installer_analytics.hpp"
#include "services/audio_localization/localization/installer_localization.hpp"
#include "services/device/installer_user_profile.hpp"
#include "services/device/service_analytic_navigation.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/installer_storage.hpp"

namespace jigsaw::inline game {
namespace {

struct InstallerCore {
    static void Install(Container& container) {
        BindEnvironment(container);
        BindCoreServices(container);

        InstallerAppLifeCycle::Install(container);
        InstallerWeb::Install(container);
        InstallerStorage::Install(container);
        InstallerPathProvision::Install(container);
        InstallerTime::Install(container);
        InstallerLua::Install(container);
        InstallerInternet::Install(container);
    }

    static void BindEnvironment(Container& container) {
        container.Bind<SetupBootstrapEnvironment>().As<IInitializable>().WithArguments(
            SetupBootstrapEnvironment::Bootstraps{std::make_shared<SetupBootstrapTweens>(1250, 312),
                                                  std::make_shared<SetupBootstrapFrameRate>(60),
                                                  std::make_shared<SetupBootstrapTimeScale>()});
    }

    static void BindCoreServices(Container& container) {
        container.Bind<ServiceDestroy>().As<IServiceDestroy>();
        InstallerSerializer::Install(container);
        InstallerEncryptor::Install(container);
        container.Bind<EventBus>().As<IEventBus>();
        container.Bind<ProviderDynamicResolve<ICondition<>>>();
        InstallerTimeScale::Install(container);
    }
};

struct InstallerEconomics {
    static void Install(Container& container) { InstallerWallet::Install(container); }
};

}  // namespace

void InstallProject(Container& container) {
    InstallerCore::Install(container);
    InstallerAssetInject::Install(container);
    InstallerDeviceInfo::Install(container);
    InstallerRemoteConfig::Install(container);
    InstallerLocalization::Install(container);
    InstallerAnalytics::Install(container);
    InstallerUserProfile::Install(container);
    InstallerServiceAnalyticNavigation::Install(container);
    InstallerTutorialCore::Install(container);
    InstallerEconomics::Install(container);
    InstallerServiceAppPause::Install(container);
    InstallerInitializable::Install(container);
}

}  // namespace jigsaw::inline game
