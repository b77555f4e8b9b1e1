/*
 * Binds the wallet service with its config, storage and remote starting balances, and separately
 * the start-up steps that use them. The first of those steps initializes the wallet and gives a
 * new player the starting coins; the other is the analytics controller.
 */
#include "features/wallet/installer_wallet.hpp"

#include <utility>

#include "app/values/provider_value_resource.hpp"
#include "features/wallet/coin_amount.hpp"
#include "features/wallet/controller_analytics_wallet.hpp"
#include "features/wallet/provider_wallet_config.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/device/service_app_launch.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigStartingBalance = RemoteConfigValueSerializableJsonDictionary<std::string, CoinAmount>;
JIGSAW_TYPE(RemoteConfigStartingBalance);

class InitializableWallet final : public IInitializableProject {
public:
    InitializableWallet(IServiceWallet& serviceWallet, IServiceAppLaunch& serviceAppLaunch,
                        IStorage<ContainerStatesWallets>& storageWallet)
        : _serviceWallet(serviceWallet), _serviceAppLaunch(serviceAppLaunch), _storageWallet(storageWallet) {}

    // The starting coins need both a first launch and the absence of a saved wallet. A player with
    // a saved balance of 0 therefore keeps 0, even when the launch looks like the first.
    Task<> InitializeProject() override {
        _serviceWallet.Initialize();
        // A damaged record of launches also looks like a first launch, and must not cost the player's coins.
        if (_serviceAppLaunch.IsCurrentLaunchFirst() && !_storageWallet.SmartState().Has())
            _serviceWallet.SetCurrencyAmountDefault(KeyCurrency::KeyCoins);
        return {};
    }

private:
    IServiceWallet& _serviceWallet;
    IServiceAppLaunch& _serviceAppLaunch;
    IStorage<ContainerStatesWallets>& _storageWallet;
};

}  // namespace

void InstallerWallet::InstallBindings(Container& container) {
    // The wallets' asset and the remote balances are bound for the config provider alone; other
    // classes reach them through `IProviderWalletConfig`.
    ExtensionsContainer::BindValueResource<ContainerWallets>(container, containerWallets)
        .OnlyFor<ProviderWalletConfigRemote>();
    ExtensionsStorageState::BindStorageStateToDefaultStorage<ContainerStatesWallets>(
        container, KeyStorageWallet::KeySmartState);
    // The values are `CoinAmount`, not `int`, so its codec refuses a negative or oversized balance
    // from the remote configuration.
    ExtensionsContainer::BindRemoteValueMap<std::string, CoinAmount, RemoteConfigStartingBalance>(
        container, KeyRemoteConfig::VqStartingBalance)
        .OnlyFor<ProviderWalletConfigRemote>();
    container.Bind<ServiceWallet>().As<IServiceWallet>();
    container.Bind<ProviderWalletConfigRemote>().As<IProviderWalletConfig>();
}

// Kept apart from `InstallerWallet`, whose bindings these steps depend on: they take the wallet
// service and its storage as arguments.
void InstallerInitializableWallet::InstallBindings(Container& container) {
    DiExtensions::BindInitializableProject<InitializableWallet>(container);
    DiExtensions::BindInitializableProject<ControllerAnalyticsWallet>(container);
}

}  // namespace jigsaw::inline features
