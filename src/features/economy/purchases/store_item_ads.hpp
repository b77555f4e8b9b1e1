// Coins for watching an ad: a store item that a rewarded ad pays for, which rests for a while after so many.
#pragma once

#include <string>

#include "engine/core/time_span.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "features/economy/purchases/store_items.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct OptionsStoreItemAds {
    /// Where the rewarded ad is shown.
    std::string KeyPlacementRewarded;
    /// Where the wallet says the coins came from.
    std::string KeyPlacementApply;
};

/// Shows the ad and grants the item. The promise is saved while the ad runs, so that a game killed meanwhile
/// still pays at its next start.
class IServiceStoreItemAds {
public:
    virtual ~IServiceStoreItemAds() = default;

    virtual bool IsAdAvailable(const OptionsStoreItemAds& options) const = 0;
    virtual bool IsCooldownReady() const = 0;
    /// Zero when ready, and otherwise negative.
    virtual TimeSpan GetCooldownTimeLeft() const = 0;
    /// Counts a granted ad, and starts the rest once the day's limit is reached. Refused while resting.
    virtual Task<bool> InvokeApply(StoreItemPtr item, OptionsStoreItemAds options) = 0;
    /// Neither asks about the rest nor counts.
    virtual Task<bool> InvokeApplyForce(StoreItemPtr item, OptionsStoreItemAds options) = 0;
};

/// The shop's own way to the coins of an ad, under its daily limit: resting, it says so, and without an ad it
/// shows the no-ad alert. True when the coins were granted.
class ICommandActionPurchaseStoreItemAds {
public:
    virtual ~ICommandActionPurchaseStoreItemAds() = default;
    virtual Task<bool> Invoke(StoreItemPtr item, bool showPurchaseSuccess) = 0;
};

/// For offers that keep limits of their own: no rest, no count.
class ICommandActionPurchaseStoreItemAdsNoLimit {
public:
    virtual ~ICommandActionPurchaseStoreItemAdsNoLimit() = default;
    virtual Task<bool> Invoke(StoreItemPtr item, OptionsStoreItemAds options, bool showPurchaseSuccess) = 0;
    /// At the shop's placements.
    virtual Task<bool> Invoke(StoreItemPtr item, bool showPurchaseSuccess) = 0;
};

struct ConfigStoreItemAds {
    /// How long the item rests once the limit is reached.
    float days = 1;
};

/// The service, its two commands (`CommandActionPurchaseStoreItemAds` for the shop's row), the countdown
/// label and the row's timer sub-builder, into the project's container.
struct InstallerPurchasesStoreItemAds : FeatureInstaller<InstallerPurchasesStoreItemAds, ConfigStoreItemAds> {
    explicit InstallerPurchasesStoreItemAds(ConfigStoreItemAds configStoreItemAds)
        : configStoreItemAds(std::move(configStoreItemAds)) {}

    void InstallBindings(Container& container);

    ConfigStoreItemAds configStoreItemAds;
    /// The snackbar shown when the free coins have reached their limit.
    Resource configViewModelSnackbar = ConfigViewModelAt("viewmodels/snackbar_free_coins_limit");
};

}  // namespace jigsaw::inline features
