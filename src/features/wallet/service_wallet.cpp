/*
 * Keeps the player's balances in one saved record, wallet id to currency to amount, and falls back
 * to the configured starting balance where none was saved. The calls without a wallet id fill in
 * the default one and pass on to the overloads. A change of a balance ends in the
 * `SetCurrencyAmount` that takes a wallet id, which copies the record, drops what the game does
 * not have, stores the result and raises the event. The clean-up in `Initialize` stores without an
 * event.
 */
#include "features/wallet/service_wallet.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "features/wallet/coin_amount.hpp"
#include "features/wallet/provider_wallet_config.hpp"

namespace jigsaw::inline features {
void OptionsWalletChange::Describe(Fields<OptionsWalletChange>& fields) {
    fields("Place", &OptionsWalletChange::Place);
    fields("CurrencyType", &OptionsWalletChange::CurrencyType);
}

void StateWallet::Describe(Fields<StateWallet>& fields) {
    // Each balance is read on its own, so that one that is damaged costs neither the others nor the record. A
    // balance below zero is the wallet's own, and reads back as it was written.
    fields(
        "_map",
        [](const StateWallet& state) {
            std::vector<Json::Member> members;
            members.reserve(state._map.size());
            for (const auto& [currency, balance] : state._map) members.emplace_back(currency, balance);
            return Json::Object(std::move(members));
        },
        [](StateWallet& state, const Json& json) {
            // Anything but an object is passed over, which leaves the balances as they were.
            if (!json.IsObject()) return;
            for (const auto& [currency, balance] : json.Members())
                state._map[currency] = ReadSavedBalance(balance, "a saved balance");
        });
}

void ContainerStatesWallets::Describe(Fields<ContainerStatesWallets>& fields) {
    using Wallets = decltype(ContainerStatesWallets::_map);
    fields("_map", &ContainerStatesWallets::_map);
    // Saves of earlier versions of the game hold the wallets under "w". They are read, and saved again under
    // "_map".
    fields(
        "w", [](const ContainerStatesWallets&) { return std::optional<Wallets>(); },
        [](ContainerStatesWallets& state, std::optional<Wallets> wallets) {
            // The old wallets fill only an empty map, so wallets already read from `_map` win. The
            // getter above answers no value, which keeps "w" out of what is saved.
            if (wallets && state._map.empty()) state._map = std::move(*wallets);
        })
        .OmitWhenNull();
}

void ServiceWallet::Initialize() {
    // Comes first, since the clean-up below asks the configuration what to keep.
    _providerWalletConfig.Initialize();
    if (_storageWallet.SmartState().Has()) {
        ContainerStatesWallets state = _storageWallet.SmartState().Get();
        const Dropped dropped =
            KeepCurrenciesOfGame(state, _providerWalletConfig.GetDefaultWalletId(), KeyCurrency::KeyCoins);
        if (dropped.wallets || dropped.currencies) {
            // Counted, never named: the names are the file's.
            const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
                return fmt::format("{} {}", n, n == 1 ? one : many);
            };
            // With 0 wallets and 1 currency this reads "1 currency"; with 2 and 3, "2 wallets and
            // 3 currencies".
            const std::string what = !dropped.wallets ? count(dropped.currencies, "currency", "currencies")
                                     : !dropped.currencies
                                         ? count(dropped.wallets, "wallet", "wallets")
                                         : count(dropped.wallets, "wallet", "wallets") + " and " +
                                               count(dropped.currencies, "currency", "currencies");
            Log::Error(fmt::format("Dropped {} that the game does not have from {}", what,
                                   _storageWallet.Where(KeyStorageWallet::KeySmartState)));
            _storageWallet.SmartState().Set(std::move(state));
        }
    }
}

int ServiceWallet::GetCurrencyAmount(std::string_view currency) const {
    return GetCurrencyAmount(_providerWalletConfig.GetDefaultWalletId(), currency);
}

void ServiceWallet::SetCurrencyAmount(std::string_view currency, int value,
                                      const OptionsWalletChange& options) {
    SetCurrencyAmount(_providerWalletConfig.GetDefaultWalletId(), currency, value, options);
}

void ServiceWallet::AddCurrencyAmount(std::string_view currency, int deltaValue,
                                      const OptionsWalletChange& options) {
    AddCurrencyAmount(_providerWalletConfig.GetDefaultWalletId(), currency, deltaValue, options);
}

void ServiceWallet::SetCurrencyAmountDefault(std::string_view currency) {
    SetCurrencyAmountDefault(_providerWalletConfig.GetDefaultWalletId(), currency);
}

int ServiceWallet::GetCurrencyAmount(std::string_view walletId, std::string_view currency) const {
    // Looked up on each read and not stored by it, so a balance that was never set follows a
    // change of the starting balances. A saved 0 is a set balance and stays 0.
    const int starting = GetDefaultAllocation(walletId, currency);
    return _storageWallet.SmartState().Get().GetState(walletId).GetCurrencyAmount(currency, starting);
}

void ServiceWallet::SetCurrencyAmount(std::string_view walletId, std::string_view currency, int value,
                                      const OptionsWalletChange& options) {
    // Read before the record changes, as the event needs the old balance. In 64 bits the
    // difference cannot overflow: from -1 to 2147483647 it is 2147483648, one more than an `int`
    // holds.
    const std::int64_t previous = GetCurrencyAmount(walletId, currency);
    ContainerStatesWallets state = _storageWallet.SmartState().Get();
    KeepCurrenciesOfGame(state, walletId, currency);
    // `GetState` answers a copy, so the changed wallet goes back through `SetState`, and the
    // record through `Set` before the event is raised.
    StateWallet wallet = state.GetState(walletId);
    wallet.SetCurrencyAmount(currency, value);
    state.SetState(walletId, std::move(wallet));
    _storageWallet.SmartState().Set(std::move(state));
    _eventBus.Raise(
        EventCurrencyChanged{std::string(currency), value, SaturateCoins(value - previous), options});
}

ServiceWallet::Dropped ServiceWallet::KeepCurrenciesOfGame(ContainerStatesWallets& state,
                                                           std::string_view keptWallet,
                                                           std::string_view keptCurrency) const {
    // A save may hold any number of wallets and currencies that the game never had, and each is written
    // again with every change of a balance.
    const std::string defaultWallet = _providerWalletConfig.GetDefaultWalletId();
    const ConfigWallet configured = _providerWalletConfig.GetConfigWallet(defaultWallet);
    Dropped dropped;
    // Wallets go first, so the currencies of a dropped wallet are not counted below. An id with no
    // configured currency counts as one that the game lacks.
    dropped.wallets = erase_if(state._map, [&](const auto& wallet) {
        const std::string& id = wallet.first;
        return id != keptWallet && id != defaultWallet &&
               _providerWalletConfig.GetConfigWallet(id)._items.empty();
    });
    for (auto& [id, wallet] : state._map) {
        // `keptCurrency` is spared in each wallet that is left, not in `keptWallet` alone.
        dropped.currencies += erase_if(wallet._map, [&](const auto& balance) {
            const std::string& currency = balance.first;
            return currency != keptCurrency && currency != KeyCurrency::KeyCoins &&
                   !configured._items.contains(currency);
        });
    }
    return dropped;
}

void ServiceWallet::AddCurrencyAmount(std::string_view walletId, std::string_view currency, int deltaValue,
                                      const OptionsWalletChange& options) {
    // Summed in 64 bits and then cut to an `int`: 2147483000 plus 1000 is 2147484000 and is set as
    // 2147483647.
    const std::int64_t balance = GetCurrencyAmount(walletId, currency);
    SetCurrencyAmount(walletId, currency, SaturateCoins(balance + deltaValue), options);
}

void ServiceWallet::SetCurrencyAmountDefault(std::string_view walletId, std::string_view currency) {
    // Stores the amount as a set balance instead of removing the entry, so later changes of the
    // starting balances no longer reach it.
    SetCurrencyAmount(walletId, currency, GetDefaultAllocation(walletId, currency), {});
}

int ServiceWallet::GetDefaultAllocation(std::string_view walletId, std::string_view currency) const {
    // An unknown wallet or currency comes out as 0, through the empty defaults of both lookups.
    return _providerWalletConfig.GetConfigWallet(walletId).GetConfigWalletItem(currency).DefaultAllocation();
}

}  // namespace jigsaw::inline features
