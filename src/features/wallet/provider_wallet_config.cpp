#include "features/wallet/provider_wallet_config.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {

void ConfigWalletItem::Describe(Fields<ConfigWalletItem>& fields) {
    fields("defaultAllocation", &ConfigWalletItem::defaultAllocation);
}

void ConfigWallet::Describe(Fields<ConfigWallet>& fields) {
    fields("items", &ConfigWallet::items);
}

void ContainerWallets::Describe(Fields<ContainerWallets>& fields) {
    fields("defaultWalletId", &ContainerWallets::defaultWalletId).Required();
    fields("wallets", &ContainerWallets::wallets);
}

JIGSAW_TYPE(ConfigWalletAsset);
JIGSAW_TYPE(ContainerWallets);

void ProviderWalletConfigRemote::Initialize() {
    _providerStartingBalances.OnChanged += {this, &ProviderWalletConfigRemote::OnChanged};
    OnChanged(_providerStartingBalances.Value());
}

void ProviderWalletConfigRemote::OnChanged(const StartingBalances& balances) {
    ConfigWallet& wallet = _config.wallets[_config.defaultWalletId];
    for (const auto& [currency, amount] : balances) wallet.items[currency] = {amount};
}

}  // namespace jigsaw::inline features
