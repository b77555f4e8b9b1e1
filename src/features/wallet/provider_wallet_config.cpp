/*
 * Copies the configured wallets into `_mapConfigs` and merges the starting balances of the value
 * provider into the default one. `_defaultWalletId` doubles as the mark that the copy is done, so
 * the getters and `Initialize` can each ask for it in any order. `OnChanged` needs that id and so
 * runs only after `ReadWallets`.
 */
#include "features/wallet/provider_wallet_config.hpp"

#include <memory>
#include <stdexcept>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {

void ConfigWalletItem::Describe(Fields<ConfigWalletItem>& fields) {
    fields("defaultAllocation", &ConfigWalletItem::defaultAllocation);
}

void ConfigWallet::Describe(Fields<ConfigWallet>& fields) {
    fields("_items", &ConfigWallet::_items);
}

void ContainerWallets::Describe(Fields<ContainerWallets>& fields) {
    fields("defaultWalletId", &ContainerWallets::defaultWalletId).Required();
    fields("_mapWallets", &ContainerWallets::_mapWallets);
}

std::vector<std::string> ContainerWallets::GetWallets() const {
    std::vector<std::string> ids;
    for (const auto& [id, wallet] : _mapWallets) ids.push_back(id);
    return ids;
}

JIGSAW_TYPE(ConfigWalletAsset);
JIGSAW_TYPE(ContainerWallets);

void ProviderWalletConfigRemote::ReadWallets() const {
    if (_defaultWalletId) return;
    const std::shared_ptr<ContainerWallets> wallets = _wallets.Value();
    if (!wallets) throw std::runtime_error("The game has no configuration of its wallets");
    for (const std::string& id : wallets->GetWallets()) _mapConfigs[id] = wallets->GetConfigWallet(id);
    // Set last, so that a throw above leaves it empty and the next call reads again.
    _defaultWalletId = wallets->DefaultWalletId();
}

void ProviderWalletConfigRemote::Initialize() {
    ReadWallets();
    _providerValueMapDefaults.OnChanged += {this, &ProviderWalletConfigRemote::OnChanged};
    OnChanged(_providerValueMapDefaults.Value());
}

void ProviderWalletConfigRemote::OnChanged(const StartingBalances& balances) {
    // Merges over the last result: a currency absent from a later `balances` keeps its earlier
    // amount.
    ConfigWallet config = _mapConfigs.GetOr(*_defaultWalletId, {});
    for (const auto& [currency, amount] : balances) config.SetConfigWalletItem(currency, {amount});
    _mapConfigs[*_defaultWalletId] = std::move(config);
}

}  // namespace jigsaw::inline features
