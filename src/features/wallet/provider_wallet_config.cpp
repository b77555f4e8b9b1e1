#include "features/wallet/provider_wallet_config.hpp"

#include <memory>
#include <stdexcept>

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

const ContainerWallets& ProviderWalletConfigRemote::Config() const {
    if (!_config) {
        const std::shared_ptr<ContainerWallets> wallets = _wallets.Value();
        if (!wallets) throw std::runtime_error("The game has no configuration of its wallets");
        _config = *wallets;
    }
    return *_config;
}

void ProviderWalletConfigRemote::Initialize() {
    Config();
    _providerStartingBalances.OnChanged += {this, &ProviderWalletConfigRemote::OnChanged};
    OnChanged(_providerStartingBalances.Value());
}

void ProviderWalletConfigRemote::OnChanged(const StartingBalances& balances) {
    ConfigWallet& wallet = _config->wallets[_config->defaultWalletId];
    for (const auto& [currency, amount] : balances) wallet.items[currency] = {amount};
}

}  // namespace jigsaw::inline features
