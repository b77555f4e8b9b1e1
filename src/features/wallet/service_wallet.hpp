#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/bus/event_bus.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

class IProviderWalletConfig;

struct KeyCurrency {
    static constexpr auto KeyCoins = "coins";
};

struct KeyStorageWallet {
    static constexpr auto KeySmartState = "StateWallet";
};

struct KeyOptionsWalletChange {
    static constexpr auto CurrencyTypeCoins = "coins";
    static constexpr auto CurrencyTypeCoinsAndAds = "coins_and_ads";
    static constexpr auto PlaceScreenShop = "screen_shop";
    static constexpr auto PlaceDialogFinalReward = "dialog_final_reward";
    static constexpr auto PlaceDialogFinalRewardAds = "dialog_final_reward_ads";
    static constexpr auto PlaceDialogDailyBonus = "dialog_daily_bonus";
    static constexpr auto PlaceDialogFreeCoins = "dialog_free_coins";
    static constexpr auto PlaceDialogStepReward = "dialog_step_reward";
    static constexpr auto DialogMonthReward = "dialog_month_reward";
};

/// Who changed a balance. A change with empty options is not reported to the analytics.
struct OptionsWalletChange {
    std::string CurrencyType;
    std::string Place;

    bool IsEmpty() const { return CurrencyType.empty() || Place.empty(); }
    bool operator==(const OptionsWalletChange&) const = default;

    static void Describe(Fields<OptionsWalletChange>& fields);
};

/// The class of the wallet's bus key. It declares none: the text stands with the event.
struct KeyEventWallet {};

/// Raised for every set, even one that changes nothing, once the new balance can be read.
struct EventCurrencyChanged {
    static constexpr std::string_view Key = "EventCurrencyChanged";

    std::string Currency;
    int Value = 0;
    int DeltaValue = 0;
    features::OptionsWalletChange OptionsWalletChange;
};

/// The player's balances, usable from stage 5 of the start-up. One that was never set reads as its starting
/// balance.
class IServiceWallet {
public:
    virtual ~IServiceWallet() = default;

    virtual void Initialize() = 0;
    virtual int GetCurrencyAmount(std::string_view currency) const = 0;
    virtual void SetCurrencyAmount(std::string_view currency, int value,
                                   const OptionsWalletChange& options) = 0;

    /// May leave the balance negative: whoever charges checks it first. Stops at the limits of an `int`.
    virtual void AddCurrencyAmount(std::string_view currency, int deltaValue,
                                   const OptionsWalletChange& options) = 0;

    /// To the starting balance, with empty options.
    virtual void SetCurrencyAmountDefault(std::string_view currency) = 0;
};

/// One wallet's balances, by currency.
struct StateWallet {
    OrderedMap<std::string, int> _map;

    /// `defaultValue` for a currency that was never set.
    int GetCurrencyAmount(std::string_view currencyId, int defaultValue) const {
        return _map.GetOr(currencyId, defaultValue);
    }
    void SetCurrencyAmount(std::string_view currencyId, int value) { _map[std::string(currencyId)] = value; }

    static void Describe(Fields<StateWallet>& fields);
};

/// The wallets, by id.
struct ContainerStatesWallets {
    OrderedMap<std::string, StateWallet> _map;

    /// An empty wallet for an id that has none.
    StateWallet GetState(std::string_view walletId) const { return _map.GetOr(walletId, {}); }
    void SetState(std::string_view walletId, StateWallet state) {
        _map[std::string(walletId)] = std::move(state);
    }

    static void Describe(Fields<ContainerStatesWallets>& fields);
};

/// The interface works on the default wallet; the overloads take any. The saved record keeps only the
/// currencies of the game, from `Initialize` on, and the one that a change sets.
class ServiceWallet final : public IServiceWallet {
public:
    ServiceWallet(IStorage<ContainerStatesWallets>& storageWallet,
                  IProviderWalletConfig& providerWalletConfig, IEventBus& eventBus)
        : _storageWallet(storageWallet), _providerWalletConfig(providerWalletConfig), _eventBus(eventBus) {}

    void Initialize() override;
    int GetCurrencyAmount(std::string_view currency) const override;
    void SetCurrencyAmount(std::string_view currency, int value, const OptionsWalletChange& options) override;
    void AddCurrencyAmount(std::string_view currency, int deltaValue,
                           const OptionsWalletChange& options) override;
    void SetCurrencyAmountDefault(std::string_view currency) override;

    int GetCurrencyAmount(std::string_view walletId, std::string_view currency) const;
    void SetCurrencyAmount(std::string_view walletId, std::string_view currency, int value,
                           const OptionsWalletChange& options);
    void AddCurrencyAmount(std::string_view walletId, std::string_view currency, int deltaValue,
                           const OptionsWalletChange& options);
    void SetCurrencyAmountDefault(std::string_view walletId, std::string_view currency);

private:
    struct Dropped {
        std::size_t wallets = 0;
        std::size_t currencies = 0;
    };
    /// Keeps the default wallet, those with a configuration and `keptWallet`; in them coins, the currencies
    /// that the default wallet's configuration names, and `keptCurrency`. Answers how many went.
    Dropped KeepCurrenciesOfGame(ContainerStatesWallets& state, std::string_view keptWallet,
                                 std::string_view keptCurrency) const;
    int GetDefaultAllocation(std::string_view walletId, std::string_view currency) const;

    IStorage<ContainerStatesWallets>& _storageWallet;
    IProviderWalletConfig& _providerWalletConfig;
    IEventBus& _eventBus;
};

}  // namespace jigsaw::inline features

template <>
struct std::hash<jigsaw::OptionsWalletChange> {
    std::size_t operator()(const jigsaw::OptionsWalletChange& options) const noexcept {
        const std::size_t place = std::hash<std::string>{}(options.Place);
        return place ^ (std::hash<std::string>{}(options.CurrencyType) + 0x9e3779b97f4a7c15 + (place << 6) +
                        (place >> 2));
    }
};
