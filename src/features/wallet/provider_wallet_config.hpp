// The wallets that there are, and the balances that they start with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "features/wallet/coin_amount.hpp"

namespace jigsaw::inline features {

struct ConfigWalletItem {
    CoinAmount defaultAllocation;

    static void Describe(Fields<ConfigWalletItem>& fields);
};

struct ConfigWallet {
    OrderedMap<std::string, ConfigWalletItem> items;

    ConfigWalletItem GetConfigWalletItem(std::string_view currency) const {
        return items.GetOr(currency, {});
    }

    static void Describe(Fields<ConfigWallet>& fields);
};

/// One wallet as an asset of its own.
struct ConfigWalletAsset : ConfigWallet {};

struct ContainerWallets {
    std::string defaultWalletId;
    OrderedMap<std::string, ConfigWallet> wallets;

    static void Describe(Fields<ContainerWallets>& fields);
};

class IProviderWalletConfig {
public:
    virtual ~IProviderWalletConfig() = default;

    virtual void Initialize() = 0;
    virtual std::string GetDefaultWalletId() const = 0;

    /// Empty for an id that is not configured.
    virtual ConfigWallet GetConfigWallet(std::string_view walletId) const = 0;
};

/// By currency.
using StartingBalances = OrderedMap<std::string, CoinAmount>;

/// Reads the wallets at `Initialize`, and from then on lays the remote starting balances over the default
/// wallet's. A read before it (the collector's first session event states the balance while the start-up
/// runs) reads the wallets then, with the configured balances alone.
class ProviderWalletConfigRemote final : public IProviderWalletConfig, public Owner {
public:
    ProviderWalletConfigRemote(IProviderShared<ContainerWallets>& wallets,
                               IProviderValue<StartingBalances>& providerStartingBalances)
        : _wallets(wallets), _providerStartingBalances(providerStartingBalances) {}

    void Initialize() override;
    std::string GetDefaultWalletId() const override { return Config().defaultWalletId; }
    ConfigWallet GetConfigWallet(std::string_view walletId) const override {
        return Config().wallets.GetOr(walletId, {});
    }

private:
    const ContainerWallets& Config() const;
    void OnChanged(const StartingBalances& balances);

    IProviderShared<ContainerWallets>& _wallets;
    mutable std::optional<ContainerWallets> _config;
    IProviderValue<StartingBalances>& _providerStartingBalances;
};

}  // namespace jigsaw::inline features
