// Buying a product: the one command through which every screen buys, and the two bus events around it.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "features/economy/purchases/store_items.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline collections {
class IProviderInternet;
}

namespace jigsaw::inline features {

struct KeyEventPurchasing {
    static constexpr std::string_view EventPurchaseStart = "EventPurchaseStart";
    static constexpr std::string_view EventPurchaseComplete = "EventPurchaseComplete";
};

/// On the application's bus, before the store is asked.
struct EventPurchaseStart {
    static constexpr std::string_view Key = KeyEventPurchasing::EventPurchaseStart;

    std::string ProductId;
};

/// On the application's bus, once a bought product's contents have been granted: listeners see the new
/// balance and ad state.
struct EventPurchaseComplete {
    static constexpr std::string_view Key = KeyEventPurchasing::EventPurchaseComplete;

    std::string ProductId;
    bool Result = false;
};

/// What a caller hands on with a purchase.
struct OptionsPurchase {};

/// True when the product was bought and its contents granted. Offline it shows the connection alert and
/// answers false; a product without an item is logged and answered false.
class ICommandPurchase {
public:
    virtual ~ICommandPurchase() = default;
    virtual Task<bool> Invoke(std::string productId, OptionsPurchase options) = 0;
    virtual Task<bool> Invoke(StoreItemPtr item, OptionsPurchase options) = 0;
};

/// The store's side: raises the two events around asking the store, and grants the item once bought.
class IServicePurchases {
public:
    virtual ~IServicePurchases() = default;
    virtual Task<bool> PurchaseItem(StoreItemPtr item, OptionsPurchase options) = 0;
};

class ICommandShowAlertLowLoading;

/// Buys without a success dialog. Those that show their own, or none, bind it for themselves:
/// `container.Bind<CommandPurchase>().As<ICommandPurchase>().OnlyFor<Consumer>()`.
class CommandPurchase : public ICommandPurchase, public Owner {
public:
    CommandPurchase(IServicePurchases& purchases, IServiceStoreItems& items,
                    ICommandShowAlertLowLoading& alert, IProviderInternet& internet)
        : _purchases(purchases), _items(items), _alert(alert), _internet(internet) {}

    Task<bool> Invoke(std::string productId, OptionsPurchase options) override;
    Task<bool> Invoke(StoreItemPtr item, OptionsPurchase options) override;

protected:
    virtual void OnBought(const StoreItemPtr&) {}

private:
    IServicePurchases& _purchases;
    IServiceStoreItems& _items;
    ICommandShowAlertLowLoading& _alert;
    IProviderInternet& _internet;
};

/// How the purchases are kept. It has nothing to set: the services below keep no record of their own, and
/// what a purchase grants is saved by whoever grants it.
struct ConfigStoragePurchases {};

/// The catalogue, the items, what they grant and the store, into the project's container. Nothing reads
/// `configStoragePurchases` yet.
struct InstallerPurchasesCore : FeatureInstaller<InstallerPurchasesCore, ConfigStoragePurchases> {
    explicit InstallerPurchasesCore(ConfigStoragePurchases configStoragePurchases)
        : configStoragePurchases(configStoragePurchases) {}

    void InstallBindings(Container& container);

    ConfigStoragePurchases configStoragePurchases;
};

/// `ICommandPurchase`, which shows the success dialog after a purchase. Those that show their own bind the
/// plain `CommandPurchase` for themselves.
struct InstallerPurchasesCommands : FeatureInstaller<InstallerPurchasesCommands> {
    void InstallBindings(Container& container);
};

/// The buttons that buy: `CommandActionWidgetPurchaseItem`, `CommandActionPurchaseNoAds` and
/// `CommandActionPurchaseNoAdsWithoutWidgetCoins`.
struct InstallerPurchasesUiActions : FeatureInstaller<InstallerPurchasesUiActions> {
    void InstallBindings(Container& container);
};

/// The items and their store prices, then the purchase analytics, as steps of the start-up.
struct InstallerInitializablePurchases : FeatureInstaller<InstallerInitializablePurchases> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
