// The two offers for a player short of coins: a coin pack to buy, or coins for watching an ad.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "features/economy/purchases/store_items.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// True once the player bought the offered pack and the success dialog has closed. A failed purchase leaves
/// the offer open.
class ICommandShowDialogOfferPurchase {
public:
    virtual ~ICommandShowDialogOfferPurchase() = default;
    /// The pack that "vq_not_enough_coins" names.
    virtual Task<bool> Show() = 0;
    virtual Task<bool> Show(StoreItemPtr item) = 0;
};

/// Where the watch-an-ad offer was opened from.
struct KeyOptionsShowOfferRewarded {
    static constexpr std::string_view PlaceShopReplacement = "PlaceShopReplacement";
    static constexpr std::string_view PlaceOfferIncreaseCurrency = "PlaceOfferIncreaseCurrency";
};

struct OptionsShowOfferRewarded {
    std::string Place;
};

/// Offers the item "coins_ads", whatever the shop's own limit on it. True once its coins came and the success
/// dialog has closed; without the item it shows nothing and answers false.
class ICommandShowDialogOfferRewarded {
public:
    virtual ~ICommandShowDialogOfferRewarded() = default;
    virtual Task<bool> Show(OptionsShowOfferRewarded options) = 0;
};

/// The buy-coins offer and the remote value "vq_not_enough_coins" that names its pack, into the project's
/// container.
struct InstallerDialogOfferPurchase : FeatureInstaller<InstallerDialogOfferPurchase> {
    void InstallBindings(Container& container);
};

/// The watch-an-ad offer and the label of its body, into the project's container.
struct InstallerDialogOfferRewarded : FeatureInstaller<InstallerDialogOfferRewarded> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
