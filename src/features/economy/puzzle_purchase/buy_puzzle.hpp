// Buying a locked level: with coins, with all the coins left and a rewarded ad, or in the store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "features/economy/purchases/catalogue.hpp"
#include "features/wallet/coin_amount.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct ConfigPurchaseCoinsAndAd {
    bool active = false;
    /// [min, max] of the coins still lacking for which the way is offered, both included. The way takes the
    /// whole balance, so that a range below 0 would charge a player who has more than the price.
    std::optional<std::vector<CoinAmount>> rangeCoinsLack;

    static void Describe(Fields<ConfigPurchaseCoinsAndAd>& fields);
};

/// The remote value "vq_puzzle_price": one price for every locked level, and the other ways to pay.
struct ConfigPurchasePuzzle {
    CoinAmount priceInCoins;
    std::string productId;
    bool buttonWithPaymentShow = false;
    ConfigPurchaseCoinsAndAd configPurchaseCoinsAndAd;
    ConfigPurchaseRaw configPurchaseRaw;

    static void Describe(Fields<ConfigPurchasePuzzle>& fields);
};

struct KeyEventScreenPurchasePuzzle {
    static constexpr std::string_view EventScreenPurchasePuzzle = "EventScreenPurchasePuzzle";
    static constexpr std::string_view KeyPurchaseTypeCoins = "coins";
    static constexpr std::string_view KeyPurchaseTypeCoinsAndAds = "coins_and_ads";
    static constexpr std::string_view KeyPurchaseTypeMoney = "money";
};

/// One way to buy a level. True when it was bought.
class ICommandPurchasePuzzle {
public:
    virtual ~ICommandPurchasePuzzle() = default;
    virtual std::string_view KeyPurchaseType() const = 0;
    virtual Task<bool> Invoke(ModelLevel level) = 0;
};

/// Marks a level bought for good, and records its use.
class ICommandApplyPurchasePuzzle {
public:
    virtual ~ICommandApplyPurchasePuzzle() = default;
    virtual void Invoke(const ModelLevel& level, std::string_view purchaseType) = 0;
};

/// The price, the store's hidden product that buys one level, and the saved purchases, into the project's
/// container. The screen's installer binds the ways to pay.
struct InstallerPurchasePuzzle : FeatureInstaller<InstallerPurchasePuzzle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
