// What the shop can sell: the products of the remote catalogue, each with its payment ids, contents and
// looks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The products that the game names.
struct KeyProductId {
    static constexpr std::string_view ProductNoAds = "disable_ads";
    static constexpr std::string_view ProductCoinsAds = "coins_ads";
};

/// The keys of a product's "contents".
struct KeyContentsModelPurchase {
    static constexpr std::string_view KeyCoins = "coins";
    static constexpr std::string_view KeyNoAds = "ads_disable";
};

/// 0 consumable, 1 non-consumable, 2 subscription.
enum class ProductKind { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// The store's payment ids of a product on one platform.
struct ConfigPayment {
    /// The id with which the product is bought.
    std::optional<std::string> Payment;
    /// Every id that belongs to the product.
    std::optional<std::vector<std::string>> PaymentsAvailable;

    static void Describe(Fields<ConfigPayment>& fields);
};

/// A product as the catalogue writes it. Values inside the three maps keep their JSON kind; readers ignore
/// one of another kind.
class IConfigPurchaseRaw {
public:
    virtual ~IConfigPurchaseRaw() = default;
    virtual ProductKind ConsumptionType() const = 0;
    virtual const std::string& PriceDefault() const = 0;
    /// Whole dollars: the item's price while the store gives none.
    virtual int PriceForAnalytics() const = 0;
    virtual int Order() const = 0;
    /// The empty record when the platform has none.
    virtual ConfigPayment GetConfigPayment(std::string_view platform) const = 0;
    virtual const OrderedMap<std::string, Json>& Contents() const = 0;
    virtual const OrderedMap<std::string, Json>& Resources() const = 0;
    virtual const OrderedMap<std::string, Json>& Description() const = 0;
};

/// The record as the JSON reader fills it.
struct ConfigPurchaseRaw final : IConfigPurchaseRaw {
    ProductKind consumptionType = ProductKind::Consumable;
    std::string priceDefault;
    int priceForAnalytics = 0;
    int order = 0;
    /// By platform name.
    OrderedMap<std::string, ConfigPayment> payments;
    OrderedMap<std::string, Json> contents;
    OrderedMap<std::string, Json> resources;
    OrderedMap<std::string, Json> description;

    ProductKind ConsumptionType() const override { return consumptionType; }
    const std::string& PriceDefault() const override { return priceDefault; }
    int PriceForAnalytics() const override { return priceForAnalytics; }
    int Order() const override { return order; }
    ConfigPayment GetConfigPayment(std::string_view platform) const override;
    const OrderedMap<std::string, Json>& Contents() const override { return contents; }
    const OrderedMap<std::string, Json>& Resources() const override { return resources; }
    const OrderedMap<std::string, Json>& Description() const override { return description; }

    static void Describe(Fields<ConfigPurchaseRaw>& fields);
};

/// The products of a catalogue document, by product id in the document's order.
class IContainerConfigPurchasesRaw {
public:
    virtual ~IContainerConfigPurchasesRaw() = default;
    virtual std::vector<std::string> GetAllProductIds() const = 0;
    /// Null for a product that the document does not have.
    virtual const IConfigPurchaseRaw* GetConfigByProductId(std::string_view productId) const = 0;
};

struct ContainerConfigPurchasesRaw : IContainerConfigPurchasesRaw {
    OrderedMap<std::string, ConfigPurchaseRaw> items;

    std::vector<std::string> GetAllProductIds() const override;
    const IConfigPurchaseRaw* GetConfigByProductId(std::string_view productId) const override;

    static void Describe(Fields<ContainerConfigPurchasesRaw>& fields);
};

/// The remote document "vq_screen_shop_settings". A text without "show_shop" is refused.
struct ConfigPurchasesApp final : ContainerConfigPurchasesRaw {
    /// False: the shop button offers coins for an ad instead, and settings offers the removal of ads.
    bool enabledShop = false;

    static void Describe(Fields<ConfigPurchasesApp>& fields);
};

/// Reads the payment record of the device's store from a product record.
class IParserConfigPayment {
public:
    virtual ~IParserConfigPayment() = default;
    virtual ConfigPayment ParseConfigPayment(const IConfigPurchaseRaw& record) const = 0;
};

/// The one platform whose payment records are read.
class ParserConfigPayment final : public IParserConfigPayment {
public:
    static constexpr std::string_view Platform = "android";

    ConfigPayment ParseConfigPayment(const IConfigPurchaseRaw& record) const override {
        return record.GetConfigPayment(Platform);
    }
};

struct ToolPaymentsAvailable {
    /// The list, with the primary id added at its end when it lacks it; empty when both are empty.
    static std::vector<std::string> GetPaymentsAvailable(const ConfigPayment& payment,
                                                         const std::optional<std::string>& primary);
};

/// One catalogue entry, read only. Entries never change: a new document makes new ones.
class IConfigPurchase {
public:
    virtual ~IConfigPurchase() = default;
    virtual const std::string& ProductId() const = 0;
    /// May be none.
    virtual const std::optional<std::string>& PaymentPrimary() const = 0;
    virtual ProductKind ConsumptionType() const = 0;
    virtual const std::vector<std::string>& IdsPaymentsAvailable() const = 0;
    virtual int PriceForAnalytics() const = 0;
    virtual int Order() const = 0;
    virtual const std::string& IsoCurrencyCode() const = 0;
    /// The shop leaves it out.
    virtual bool Hidden() const = 0;
    virtual const OrderedMap<std::string, Json>& Contents() const = 0;
    virtual const OrderedMap<std::string, Json>& Description() const = 0;
    virtual const OrderedMap<std::string, Json>& Resources() const = 0;
};

/// The entry as a catalogue provider builds it, before it hands it out.
struct ConfigPurchase final : IConfigPurchase {
    std::string productId;
    std::string priceDefault;
    ProductKind consumptionType = ProductKind::Consumable;
    std::optional<std::string> paymentPrimary;
    bool hidden = false;
    int priceForAnalytics = 0;
    int order = 0;
    std::string isoCurrencyCode = "USD";
    std::vector<std::string> idsPaymentsAvailable;
    OrderedMap<std::string, Json> contents;
    OrderedMap<std::string, Json> description;
    OrderedMap<std::string, Json> resources;

    const std::string& ProductId() const override { return productId; }
    const std::optional<std::string>& PaymentPrimary() const override { return paymentPrimary; }
    ProductKind ConsumptionType() const override { return consumptionType; }
    const std::vector<std::string>& IdsPaymentsAvailable() const override { return idsPaymentsAvailable; }
    int PriceForAnalytics() const override { return priceForAnalytics; }
    int Order() const override { return order; }
    const std::string& IsoCurrencyCode() const override { return isoCurrencyCode; }
    bool Hidden() const override { return hidden; }
    const OrderedMap<std::string, Json>& Contents() const override { return contents; }
    const OrderedMap<std::string, Json>& Description() const override { return description; }
    const OrderedMap<std::string, Json>& Resources() const override { return resources; }
};

using ConfigPurchasePtr = std::shared_ptr<const IConfigPurchase>;

/// The entry of a product record, in dollars, with the payment ids that `parser` finds in it.
std::shared_ptr<ConfigPurchase> MakeConfigPurchase(std::string productId, const IConfigPurchaseRaw& record,
                                                   const IParserConfigPayment& parser, bool hidden);

/// A source of catalogue entries. Every one bound is read by the store items.
class IProviderConfigPurchase {
public:
    virtual ~IProviderConfigPurchase() = default;
    /// Reads the current document and follows its changes. Called once.
    virtual void Initialize() = 0;
    virtual std::vector<ConfigPurchasePtr> GetAllConfigs() const = 0;
};

/// The remote catalogue's entries. A product that a later document drops keeps its entry.
class ProviderConfigPurchase final : public IProviderConfigPurchase, public Owner {
public:
    ProviderConfigPurchase(IProviderShared<IContainerConfigPurchasesRaw>& config,
                           IParserConfigPayment& parser)
        : _config(config), _parser(parser) {}

    void Initialize() override;
    std::vector<ConfigPurchasePtr> GetAllConfigs() const override;

private:
    void Read(const std::shared_ptr<IContainerConfigPurchasesRaw>& document);

    IProviderShared<IContainerConfigPurchasesRaw>& _config;
    IParserConfigPayment& _parser;
    OrderedMap<std::string, ConfigPurchasePtr> _entries;
};

}  // namespace jigsaw::inline features
