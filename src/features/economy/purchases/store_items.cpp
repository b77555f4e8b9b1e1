/*
 * Turns catalogue entries into store items and grants what those items hold. A setup chains two
 * lazy walks, entries into models, and the registry at the end pulls one new model at a time, runs
 * the builders on its item and stores it. Nothing is read or updated until that pull. An entry for
 * a known product only updates the model that its item already shares, so the item and its
 * components stay as they were built. A purchase then goes from the item to each of its
 * components.
 */
#include "features/economy/purchases/store_items.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/errors.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/wallet/coin_amount.hpp"

namespace jigsaw::inline features {

Decimal ModelPurchase::PriceDecimal() const {
    if (_product && _product->localizedPrice) return *_product->localizedPrice;
    return Decimal(_config->PriceForAnalytics());
}

// An empty code in the store's record counts as none, so the catalogue's code is used then.
std::string ModelPurchase::IsoCurrencyCode() const {
    if (_product && !_product->isoCurrencyCode.empty()) return _product->isoCurrencyCode;
    return _config->IsoCurrencyCode();
}

bool ModelPurchase::ContainsIdPayment(std::string_view id) const {
    const std::vector<std::string>& ids = _config->IdsPaymentsAvailable();
    return std::ranges::find(ids, id) != ids.end();
}

const ProductPurchase& ModelPurchase::GetProduct() const {
    if (!_product) throw NullError("_product is null");
    return *_product;
}

// Keeps plain pointers, so a component must not be used after its item is gone.
void ComponentStoreItem::Setup(IContainerStoreItem& item) {
    _model = &item.ModelPurchase();
    _item = &item;
}

bool ContainerStoreItem::Apply(const OptionsWalletChange& options) {
    bool applied = false;
    // The call stands left of `||` so that a share already granted does not short-circuit the next
    // one: with coins and then ads already off, both are asked and the answer is true.
    for (const std::shared_ptr<IComponentStoreItem>& component : GetComponents())
        applied = component->ApplyPurchase(options) || applied;
    return applied;
}

bool ContainerStoreItem::IsAvailable() const {
    // An item without components counts as available, although applying it answers false.
    bool available = true;
    for (const std::shared_ptr<IComponentStoreItem>& component : GetComponents())
        available = component->IsAvailablePurchase() && available;
    return available;
}

bool ComponentStoreItemCoins::ApplyPurchase(const OptionsWalletChange& options) {
    _wallet.AddCurrencyAmount(KeyCurrency, Coins, options);
    return true;
}

bool ComponentStoreItemNoAds::ApplyPurchase(const OptionsWalletChange&) {
    // With ads already off this share grants nothing and leaves the statistics alone.
    if (!_ads.AdsActive()) return false;
    // The statistics first: the switch's event updates the user property from them.
    if (_statistics) _statistics->SetPurchasedNoAds(true);
    _ads.SetAdsActive(false);
    return true;
}

bool ComponentStoreItemNoAds::IsAvailablePurchase() const {
    return _ads.AdsActive();
}

void BuilderStoreItemCoins::Build(IContainerStoreItem& item) {
    const auto& contents = item.ModelPurchase().GetConfigPurchase().Contents();
    // The catalogue refused any document with an amount that is not one.
    const std::optional<CoinAmount> coins =
        CoinAmount::ReadMember(contents, KeyContentsModelPurchase::KeyCoins);
    // The amount is copied into the component, so a later entry for the product does not change
    // the coins granted.
    if (coins) item.AddComponent(std::make_shared<ComponentStoreItemCoins>(_wallet, *coins));
}

void BuilderStoreItemNoAds::Build(IContainerStoreItem& item) {
    const auto& contents = item.ModelPurchase().GetConfigPurchase().Contents();
    const auto noAds = contents.find(std::string(KeyContentsModelPurchase::KeyNoAds));
    // The order matters: the iterator is read only once the key is known to exist, and the value
    // only once it is a boolean.
    if (noAds == contents.end() || !noAds->second.IsBool() || !noAds->second.AsBool()) return;
    item.AddComponent(std::make_shared<ComponentStoreItemNoAds>(_ads, _statistics));
}

std::vector<StoreItemPtr> ServiceStoreItems::GetStoreItems() const {
    std::vector<StoreItemPtr> items;
    for (const auto& [productId, item] : _items) items.push_back(item);
    return items;
}

// Asks each model for its current entry's ids, not just the primary one; the first match in map
// order wins.
StoreItemPtr ServiceStoreItems::GetByPaymentId(std::string_view paymentId) const {
    for (const auto& [productId, item] : _items)
        if (item->ModelPurchase().ContainsIdPayment(paymentId)) return item;
    return nullptr;
}

StoreItemPtr ServiceStoreItems::GetByProductId(std::string_view productId) const {
    const auto found = _items.find(std::string(productId));
    return found == _items.end() ? nullptr : found->second;
}

void ServiceStoreItems::SetupModelsPurchases(SequenceModelsPurchase models) {
    // Each item is built before the next pull. If product A comes with 500 coins and then with
    // 1000, the first pull builds an item of 500; the second only updates the model and ends the
    // loop.
    while (const std::shared_ptr<IModelPurchase> model = models.Next()) {
        auto item = std::make_shared<ContainerStoreItem>(model);
        for (IBuilderStoreItem* builder : _builders) builder->Build(*item);
        _items.insert_or_assign(model->IdProduct(), item);
    }
    OnUpdated();
}

std::shared_ptr<IModelPurchase> ProviderModelPurchase::CreateOrUpdate(const ConfigPurchasePtr& entry) {
    // Inserts a null slot for a new product, which the reference fills below.
    std::shared_ptr<IModelPurchase>& model = _models[entry->ProductId()];
    if (model) {
        model->UpdateConfigPurchase(entry);
        return nullptr;
    }
    model = std::make_shared<ModelPurchase>(entry);
    return model;
}

SequenceModelsPurchase ProviderModelPurchase::CreateOrUpdateModels(SequenceConfigsPurchase entries) {
    return SequenceModelsPurchase([this, entries = std::move(entries)]() mutable {
        // Null would end the caller's loop, so updates are passed over here: for a known A and a
        // new B, one pull updates A and returns B.
        while (const ConfigPurchasePtr entry = entries.Next())
            if (std::shared_ptr<IModelPurchase> created = CreateOrUpdate(entry)) return created;
        return std::shared_ptr<IModelPurchase>();
    });
}

SequenceModelsPurchase ProviderModelPurchase::CreateOrUpdateModels(SequenceConfigsPurchase entries,
                                                                   std::vector<ProductPurchase> products) {
    return SequenceModelsPurchase(
        [this, entries = std::move(entries), products = std::move(products)]() mutable {
            while (const ConfigPurchasePtr entry = entries.Next()) {
                const std::optional<std::string>& primary = entry->PaymentPrimary();
                // Such an entry neither makes nor updates a model in this pass.
                if (!primary || primary->empty()) continue;
                std::shared_ptr<IModelPurchase> created = CreateOrUpdate(entry);
                const auto product = std::ranges::find(products, *primary, &ProductPurchase::paymentId);
                // Looked up again because `created` is null after an update. Without a match the
                // earlier store record is cleared, and the price falls back to the catalogue's.
                _models[entry->ProductId()]->UpdateProductPurchase(
                    product == products.end() ? std::nullopt : std::optional<ProductPurchase>(*product));
                if (created) return created;
            }
            return std::shared_ptr<IModelPurchase>();
        });
}

void ServiceUpdateStoreItems::Initialize() {
    for (IProviderConfigPurchase* provider : _providers) provider->Initialize();
}

void ServiceUpdateStoreItems::SetupPurchases() {
    _items.SetupModelsPurchases(_models.CreateOrUpdateModels(GetAllReceivedConfigs()));
}

void ServiceUpdateStoreItems::SetupPurchases(const std::vector<ProductPurchase>& products) {
    _items.SetupModelsPurchases(_models.CreateOrUpdateModels(GetAllReceivedConfigs(), products));
}

SequenceConfigsPurchase ServiceUpdateStoreItems::GetAllReceivedConfigs() const {
    return SequenceConfigsPurchase([this, provider = std::size_t{0},
                                    entries = std::vector<ConfigPurchasePtr>(),
                                    next = std::size_t{0}]() mutable -> ConfigPurchasePtr {
        // A loop, since a provider may have no entries: with lists of 0 and 2, the first pull
        // passes the empty one and returns the second's first entry; the third pull returns null.
        while (next == entries.size()) {
            if (provider == _providers.size()) return nullptr;
            entries = _providers[provider++]->GetAllConfigs();
            next = 0;
        }
        return entries[next++];
    });
}

}  // namespace jigsaw::inline features
