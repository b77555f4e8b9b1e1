// The game's object for each product: its price, and the components that grant what buying it gives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/decimal.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ordered_map.hpp"
#include "events/components/container_components.hpp"
#include "features/economy/purchases/catalogue.hpp"
#include "features/wallet/service_wallet.hpp"

namespace jigsaw::inline features {

class IServiceAds;
class IServiceAdsStatistics;
class IContainerStoreItem;

/// A product as the store sells it here.
struct ProductPurchase {
    std::string paymentId;
    std::optional<Decimal> localizedPrice;
    std::string isoCurrencyCode;
};

/// A catalogue entry, and the store's record of its primary payment id once one has come.
class IModelPurchase {
public:
    virtual ~IModelPurchase() = default;

    virtual const std::string& IdProduct() const = 0;
    virtual const std::optional<std::string>& IdPaymentPrimary() const = 0;
    /// The store's price, or else the catalogue's.
    virtual Decimal PriceDecimal() const = 0;
    virtual std::string IsoCurrencyCode() const = 0;
    virtual int Order() const = 0;
    virtual bool ContainsIdPayment(std::string_view id) const = 0;

    virtual void UpdateConfigPurchase(ConfigPurchasePtr config) = 0;
    /// None is allowed.
    virtual void UpdateProductPurchase(std::optional<ProductPurchase> product) = 0;
    virtual const IConfigPurchase& GetConfigPurchase() const = 0;
    /// Throws NullError when none has come.
    virtual const ProductPurchase& GetProduct() const = 0;
};

class ModelPurchase final : public IModelPurchase {
public:
    explicit ModelPurchase(ConfigPurchasePtr config) : _config(std::move(config)) {}

    const std::string& IdProduct() const override { return _config->ProductId(); }
    const std::optional<std::string>& IdPaymentPrimary() const override { return _config->PaymentPrimary(); }
    Decimal PriceDecimal() const override;
    std::string IsoCurrencyCode() const override;
    int Order() const override { return _config->Order(); }
    bool ContainsIdPayment(std::string_view id) const override;

    void UpdateConfigPurchase(ConfigPurchasePtr config) override { _config = std::move(config); }
    void UpdateProductPurchase(std::optional<ProductPurchase> product) override {
        _product = std::move(product);
    }
    const IConfigPurchase& GetConfigPurchase() const override { return *_config; }
    const ProductPurchase& GetProduct() const override;

private:
    ConfigPurchasePtr _config;
    std::optional<ProductPurchase> _product;
};

/// One share of what a product grants.
class IComponentStoreItem {
public:
    virtual ~IComponentStoreItem() = default;
    /// Whether it granted anything.
    virtual bool ApplyPurchase(const OptionsWalletChange& options) = 0;
    /// Whether it can still be bought.
    virtual bool IsAvailablePurchase() const = 0;
};

/// The base of every share. It belongs to one item, which outlives it.
class ComponentStoreItem : public IComponentStoreItem {
public:
    /// Called by the item that it is added to.
    void Setup(IContainerStoreItem& item);
    bool IsAvailablePurchase() const override { return true; }

    /// Null until the component is added to an item.
    IModelPurchase* ModelPurchase() const { return _model; }
    IContainerStoreItem* ContainerStoreItem() const { return _item; }

private:
    IModelPurchase* _model = nullptr;
    IContainerStoreItem* _item = nullptr;
};

/// One product: its model, and its components by type, in the order in which they came.
class IContainerStoreItem : public ContainerComponents<IComponentStoreItem> {
public:
    /// Also tells the component its item.
    template <std::derived_from<ComponentStoreItem> T>
    void AddComponent(std::shared_ptr<T> component) {
        ContainerComponents<IComponentStoreItem>::AddComponent(component);
        component->Setup(*this);
    }

    virtual IModelPurchase& ModelPurchase() const = 0;
    virtual const std::string& ProductId() const = 0;
    virtual int Order() const = 0;

    /// Asks every component, and answers whether any granted something.
    virtual bool Apply(const OptionsWalletChange& options) = 0;
    /// Whether every component can still be bought.
    virtual bool IsAvailable() const = 0;
};

/// Made by the registry with its model and no components.
class ContainerStoreItem final : public IContainerStoreItem {
public:
    explicit ContainerStoreItem(std::shared_ptr<IModelPurchase> model) : _model(std::move(model)) {}

    IModelPurchase& ModelPurchase() const override { return *_model; }
    const std::string& ProductId() const override { return _model->IdProduct(); }
    int Order() const override { return _model->Order(); }

    bool Apply(const OptionsWalletChange& options) override;
    bool IsAvailable() const override;

private:
    std::shared_ptr<IModelPurchase> _model;
};

using StoreItemPtr = std::shared_ptr<IContainerStoreItem>;

/// Coins into the wallet.
class ComponentStoreItemCoins final : public ComponentStoreItem {
public:
    static constexpr std::string_view KeyCurrency = "coins";

    ComponentStoreItemCoins(IServiceWallet& wallet, int coins) : Coins(coins), _wallet(wallet) {}

    const int Coins;
    bool ApplyPurchase(const OptionsWalletChange& options) override;

private:
    IServiceWallet& _wallet;
};

/// Interstitials and the banner off. It cannot be bought again once they are.
class ComponentStoreItemNoAds final : public ComponentStoreItem {
public:
    ComponentStoreItemNoAds(IServiceAds& ads, IServiceAdsStatistics* statistics)
        : _ads(ads), _statistics(statistics) {}

    bool ApplyPurchase(const OptionsWalletChange& options) override;
    bool IsAvailablePurchase() const override;

private:
    IServiceAds& _ads;
    IServiceAdsStatistics* _statistics;
};

/// Adds the components that an item's contents ask for, when the item is made.
class IBuilderStoreItem {
public:
    virtual ~IBuilderStoreItem() = default;
    virtual void Build(IContainerStoreItem& item) = 0;
};

/// For "coins" that is a JSON whole number.
class BuilderStoreItemCoins final : public IBuilderStoreItem {
public:
    explicit BuilderStoreItemCoins(IServiceWallet& wallet) : _wallet(wallet) {}
    void Build(IContainerStoreItem& item) override;

private:
    IServiceWallet& _wallet;
};

/// For "ads_disable" that is the boolean true.
class BuilderStoreItemNoAds final : public IBuilderStoreItem {
public:
    BuilderStoreItemNoAds(IServiceAds& ads, IServiceAdsStatistics* statistics)
        : _ads(ads), _statistics(statistics) {}
    void Build(IContainerStoreItem& item) override;

private:
    IServiceAds& _ads;
    IServiceAdsStatistics* _statistics;
};

/// A walk that goes on only as far as it is asked. Null at the end.
template <class T>
class SequencePull {
public:
    SequencePull() = default;
    explicit SequencePull(std::function<std::shared_ptr<T>()> next) : _next(std::move(next)) {}

    std::shared_ptr<T> Next() { return _next ? _next() : nullptr; }

private:
    std::function<std::shared_ptr<T>()> _next;
};

/// The entries of every catalogue provider, provider after provider, each provider's as it has them when the
/// walk reaches it.
using SequenceConfigsPurchase = SequencePull<const IConfigPurchase>;

/// Models in the order in which a walk of catalogue entries reaches them. The walk goes on only as far as it
/// is asked, so an item is built while its model still holds the entry that made it: of two entries for one
/// product, the first decides what the item grants, and the model ends with the last.
using SequenceModelsPurchase = SequencePull<IModelPurchase>;

/// Every product's item, one per product id, kept for the whole run.
class IServiceStoreItems {
public:
    virtual ~IServiceStoreItems() = default;

    /// After every fill, also one that made nothing.
    Event<> OnUpdated;

    virtual std::vector<StoreItemPtr> GetStoreItems() const = 0;
    virtual StoreItemPtr GetByPaymentId(std::string_view paymentId) const = 0;
    virtual StoreItemPtr GetByProductId(std::string_view productId) const = 0;
    /// Makes an item for each model, in order, replacing one of the same product. An exception of a builder
    /// or of the walk ends the fill, and `OnUpdated` is not raised.
    virtual void SetupModelsPurchases(SequenceModelsPurchase models) = 0;
};

class ServiceStoreItems final : public IServiceStoreItems {
public:
    explicit ServiceStoreItems(std::vector<IBuilderStoreItem*> builders) : _builders(std::move(builders)) {}

    std::vector<StoreItemPtr> GetStoreItems() const override;
    StoreItemPtr GetByPaymentId(std::string_view paymentId) const override;
    StoreItemPtr GetByProductId(std::string_view productId) const override;
    void SetupModelsPurchases(SequenceModelsPurchase models) override;

private:
    std::vector<IBuilderStoreItem*> _builders;
    OrderedMap<std::string, StoreItemPtr> _items;
};

/// The models by product id; an entry updates its model, or makes one, when the walk reaches it.
class IProviderModelPurchase {
public:
    virtual ~IProviderModelPurchase() = default;

    /// Yields only the models that the walk makes.
    virtual SequenceModelsPurchase CreateOrUpdateModels(SequenceConfigsPurchase entries) = 0;
    /// The same for entries with a primary payment id, each of whose models, made or not, also takes the
    /// product of that id, or none.
    virtual SequenceModelsPurchase CreateOrUpdateModels(SequenceConfigsPurchase entries,
                                                        std::vector<ProductPurchase> products) = 0;
};

class ProviderModelPurchase final : public IProviderModelPurchase {
public:
    SequenceModelsPurchase CreateOrUpdateModels(SequenceConfigsPurchase entries) override;
    SequenceModelsPurchase CreateOrUpdateModels(SequenceConfigsPurchase entries,
                                                std::vector<ProductPurchase> products) override;

private:
    /// The model that `entry` makes, or null when it updates one.
    std::shared_ptr<IModelPurchase> CreateOrUpdate(const ConfigPurchasePtr& entry);

    OrderedMap<std::string, std::shared_ptr<IModelPurchase>> _models;
};

/// Fills the items from every catalogue provider, and again whenever asked.
class IServiceUpdateStoreItems {
public:
    virtual ~IServiceUpdateStoreItems() = default;
    virtual void Initialize() = 0;
    virtual void SetupPurchases() = 0;
    /// The pass that brings the store's prices.
    virtual void SetupPurchases(const std::vector<ProductPurchase>& products) = 0;
    virtual SequenceConfigsPurchase GetAllReceivedConfigs() const = 0;
};

class ServiceUpdateStoreItems final : public IServiceUpdateStoreItems {
public:
    ServiceUpdateStoreItems(IServiceStoreItems& items, IProviderModelPurchase& models,
                            std::vector<IProviderConfigPurchase*> providers)
        : _items(items), _models(models), _providers(std::move(providers)) {}

    void Initialize() override;
    void SetupPurchases() override;
    void SetupPurchases(const std::vector<ProductPurchase>& products) override;
    SequenceConfigsPurchase GetAllReceivedConfigs() const override;

private:
    IServiceStoreItems& _items;
    IProviderModelPurchase& _models;
    std::vector<IProviderConfigPurchase*> _providers;
};

}  // namespace jigsaw::inline features
