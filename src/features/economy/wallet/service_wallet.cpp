/*
 * Keeps the currency balances of each wallet in saved state and announces their changes. Calls
 * without a wallet id go to the default wallet named by the configuration. Every change, whether
 * an addition or a reset, ends in the setter that takes a wallet id, which stores the balance and
 * then raises the event. A currency with no stored balance reads as its configured starting
 * amount.
 */
#include "features/economy/wallet/service_wallet.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/reflect/fields.hpp"
#include "features/economy/wallet/coin_amount.hpp"
#include "features/economy/wallet/provider_wallet_config.hpp"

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
            Json json = Json::Object();
            for (const auto& [currency, balance] : state.balances) json[currency] = balance;
            return json;
        },
        [](StateWallet& state, const Json& json) {
            // A value of another kind is ignored, which leaves the balances as they were.
            if (!json.IsObject()) return;
            for (const auto& [currency, balance] : json.Members())
                state.balances[currency] =
                    ReadSavedBalance(balance, fmt::format("The saved balance of {}", currency));
        });
}

void ContainerStatesWallets::Describe(Fields<ContainerStatesWallets>& fields) {
    using Wallets = decltype(ContainerStatesWallets::wallets);
    fields("_map", &ContainerStatesWallets::wallets);
    // Saves of earlier versions of the game hold the wallets under "w". They are read, and saved again under
    // "_map".
    fields(
        "w", [](const ContainerStatesWallets&) { return std::optional<Wallets>(); },
        [](ContainerStatesWallets& state, std::optional<Wallets> wallets) {
            // The wallets under the old key are used only while none have been read under the
            // current one, so old data never replaces newer balances.
            if (wallets && state.wallets.empty()) state.wallets = std::move(*wallets);
        })
        .OmitWhenNull();
}

void ServiceWallet::Initialize() {
    _providerWalletConfig.Initialize();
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
    // The starting amount is returned without being stored, so it follows the configuration until
    // the first change. With a starting amount of 100, adding 20 stores 120, and from then on the
    // stored number counts.
    return _state.Get().wallets[walletId].balances.GetOr(currency, GetDefaultAllocation(walletId, currency));
}

void ServiceWallet::SetCurrencyAmount(std::string_view walletId, std::string_view currency, int value,
                                      const OptionsWalletChange& options) {
    // Read before the write, as the event needs the difference. It is 64 bits wide because the
    // difference of two ints may not fit an int: from -2000000000 to 2000000000 is 4000000000.
    const std::int64_t previous = GetCurrencyAmount(walletId, currency);
    ContainerStatesWallets state = _state.Get();
    state.wallets[walletId].balances[currency] = value;
    // The edited copy replaces the state as a whole, and does so before the event, so that a
    // handler that reads the wallet finds the new balance.
    _state.Set(std::move(state));
    // Raised even when the value stays the same, then with a change of 0. It doesn't say which
    // wallet changed.
    _eventBus.Raise(
        EventCurrencyChanged{std::string(currency), value, SaturateCoins(value - previous), options});
}

void ServiceWallet::AddCurrencyAmount(std::string_view walletId, std::string_view currency, int deltaValue,
                                      const OptionsWalletChange& options) {
    const std::int64_t balance = GetCurrencyAmount(walletId, currency);
    // The sum is made in 64 bits and narrowed only afterwards, so it can't wrap around. A negative
    // delta takes coins away, and nothing here stops the balance at zero.
    SetCurrencyAmount(walletId, currency, SaturateCoins(balance + deltaValue), options);
}

void ServiceWallet::SetCurrencyAmountDefault(std::string_view walletId, std::string_view currency) {
    // Stores the starting amount as an ordinary balance, so later changes to the configuration no
    // longer reach it. Listeners get the event with empty options.
    SetCurrencyAmount(walletId, currency, GetDefaultAllocation(walletId, currency), {});
}

int ServiceWallet::GetDefaultAllocation(std::string_view walletId, std::string_view currency) const {
    return _providerWalletConfig.GetConfigWallet(walletId).GetConfigWalletItem(currency).defaultAllocation;
}

}  // namespace jigsaw::inline features
