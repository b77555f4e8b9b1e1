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
    /// The starting balance of one currency.
    CoinAmount defaultAllocation;

    int DefaultAllocation() const { return defaultAllocation; }

    static void Describe(Fields<ConfigWalletItem>& fields);
};

struct ConfigWallet {
    /// By currency.
    OrderedMap<std::string, ConfigWalletItem> _items;

    /// An allocation of 0 for a currency that it lacks.
    ConfigWalletItem GetConfigWalletItem(std::string_view currency) const {
        return _items.GetOr(currency, {});
    }
    void SetConfigWalletItem(std::string_view currency, ConfigWalletItem item) {
        _items[std::string(currency)] = item;
    }

    static void Describe(Fields<ConfigWallet>& fields);
};

/// One wallet as an asset of its own.
struct ConfigWalletAsset : ConfigWallet {};

struct ContainerWallets {
    std::string defaultWalletId;
    /// By wallet id.
    OrderedMap<std::string, ConfigWallet> _mapWallets;

    const std::string& DefaultWalletId() const { return defaultWalletId; }
    /// Empty for an id that is not configured.
    ConfigWallet GetConfigWallet(std::string_view walletId) const { return _mapWallets.GetOr(walletId, {}); }
    /// In the map's order.
    std::vector<std::string> GetWallets() const;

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
        : _wallets(wallets), _providerValueMapDefaults(providerStartingBalances) {}

    void Initialize() override;
    std::string GetDefaultWalletId() const override {
        ReadWallets();
        return *_defaultWalletId;
    }
    ConfigWallet GetConfigWallet(std::string_view walletId) const override {
        ReadWallets();
        return _mapConfigs.GetOr(walletId, {});
    }

private:
    /// Once: the wallets of the asset, by id, and the default one's id.
    void ReadWallets() const;
    void OnChanged(const StartingBalances& balances);

    IProviderShared<ContainerWallets>& _wallets;
    IProviderValue<StartingBalances>& _providerValueMapDefaults;
    mutable OrderedMap<std::string, ConfigWallet> _mapConfigs;
    /// None until the wallets are read.
    mutable std::optional<std::string> _defaultWalletId;
};

}  // namespace jigsaw::inline features
