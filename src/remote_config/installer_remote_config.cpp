/*
 * Binds the remote configuration service with its stored state, its asset of values and its source
 * of texts, and offers two start-up steps that drive it. One step calls Initialize, the other
 * starts Synchronize and bounds the wait for it. Both reach the service through
 * IServiceRemoteConfig, so a container that installs either step needs that binding too.
 */
#include "remote_config/installer_remote_config.hpp"

#include "app/values/provider_value_resource.hpp"
#include "engine/task/wait.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "remote_config/container_remote_values.hpp"
#include "remote_config/provider_remote_value.hpp"
#include "remote_config/service_remote_config.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline remote_config {
namespace {

class InitializableRemoteConfig final : public IInitializableProject {
public:
    explicit InitializableRemoteConfig(IServiceRemoteConfig& serviceRemoteConfig)
        : _serviceRemoteConfig(serviceRemoteConfig) {}

    Task<> InitializeProject() override {
        // This is a plain function, not a coroutine: Initialize runs to its end before the task is
        // returned, and an exception from it leaves here directly rather than through the task.
        _serviceRemoteConfig.Initialize();
        return {};
    }

private:
    IServiceRemoteConfig& _serviceRemoteConfig;
};

class InitializableRemoteConfigSynchronize final : public IInitializableProject {
public:
    explicit InitializableRemoteConfigSynchronize(IServiceRemoteConfig& serviceRemoteConfig)
        : _serviceRemoteConfig(serviceRemoteConfig) {}

    Task<> InitializeProject() override {
        // Whichever ends first ends the step: a fetch of 3 s costs start-up 3 s, and one of 30 s
        // costs it 10.
        return WhenAny({_serviceRemoteConfig.Synchronize(), Delay(PatienceSeconds)});
    }

private:
    static constexpr double PatienceSeconds = 10;

    // Only a reference, so the service must outlive the step.
    IServiceRemoteConfig& _serviceRemoteConfig;
};

}  // namespace

void InstallerRemoteConfig::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<StateRemoteParameter>(
        container, "storage/config/remote/config_remote");
    BindProviderPlatform(container);
    // Loaded at its first read, which is the registration.
    ExtensionsContainer::BindValueResource<RootContainerRemoteConfig>(container, rootContainerRemoteConfig)
        .OnlyFor<ServiceRemoteConfig>();
    container.Bind<ServiceRemoteConfig>().As<IServiceRemoteConfig>();
}

void InstallerRemoteConfig::BindProviderPlatform(Container& container) {
    // Bound under the interface alone, unlike the development provider, which is bound as its own
    // class too.
    container.Bind<ProviderRemoteValuePlatform>().As<IProviderRemoteValue>();
}

void InstallerInitializableRemoteConfig::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableRemoteConfig>(container);
}

void InstallerInitializableRemoteConfigSync::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableRemoteConfigSynchronize>(container);
}

}  // namespace jigsaw::inline remote_config
