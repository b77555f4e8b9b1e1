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

/// A product as the catalogue writes it, read through a `const` reference. Values inside the three maps
/// keep their JSON kind; readers ignore one of another kind.
struct ConfigPurchaseRaw {
    ProductKind ConsumptionType = ProductKind::Consumable;
    std::string PriceDefault;
    /// Whole dollars: the item's price while the store gives none.
    int PriceForAnalytics = 0;
    int Order = 0;
    /// By platform name.
    OrderedMap<std::string, ConfigPayment> Payments;
    OrderedMap<std::string, Json> Contents;
    OrderedMap<std::string, Json> Resources;
    OrderedMap<std::string, Json> Description;

    /// The empty record when the platform has none.
    ConfigPayment GetConfigPayment(std::string_view platform) const;

    static void Describe(Fields<ConfigPurchaseRaw>& fields);
};

/// The products of a catalogue document, by product id in the document's order.
class IContainerConfigPurchasesRaw {
public:
    virtual ~IContainerConfigPurchasesRaw() = default;
    virtual std::vector<std::string> GetAllProductIds() const = 0;
    /// Null for a product that the document does not have.
    virtual const ConfigPurchaseRaw* GetConfigByProductId(std::string_view productId) const = 0;
};

struct ContainerConfigPurchasesRaw : IContainerConfigPurchasesRaw {
    OrderedMap<std::string, ConfigPurchaseRaw> items;

    std::vector<std::string> GetAllProductIds() const override;
    const ConfigPurchaseRaw* GetConfigByProductId(std::string_view productId) const override;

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
    virtual ConfigPayment ParseConfigPayment(const ConfigPurchaseRaw& record) const = 0;
};

/// The one platform whose payment records are read.
class ParserConfigPayment final : public IParserConfigPayment {
public:
    static constexpr std::string_view Platform = "android";

    ConfigPayment ParseConfigPayment(const ConfigPurchaseRaw& record) const override {
        return record.GetConfigPayment(Platform);
    }
};

struct ToolPaymentsAvailable {
    /// The list, with the primary id added at its end when it lacks it; empty when both are empty.
    static std::vector<std::string> GetPaymentsAvailable(const ConfigPayment& payment,
                                                         const std::optional<std::string>& primary);
};

/// One catalogue entry. Entries never change: a new document makes new ones.
struct ConfigPurchase {
    std::string ProductId;
    std::string PriceDefault;
    ProductKind ConsumptionType = ProductKind::Consumable;
    std::optional<std::string> PaymentPrimary;
    /// The shop leaves it out.
    bool Hidden = false;
    int PriceForAnalytics = 0;
    int Order = 0;
    std::string IsoCurrencyCode = "USD";
    std::vector<std::string> IdsPaymentsAvailable;
    OrderedMap<std::string, Json> Contents;
    OrderedMap<std::string, Json> Description;
    OrderedMap<std::string, Json> Resources;
};

using ConfigPurchasePtr = std::shared_ptr<const ConfigPurchase>;

/// The entry of a product record, in dollars, with the payment ids that `parser` finds in it.
ConfigPurchasePtr MakeConfigPurchase(std::string productId, const ConfigPurchaseRaw& record,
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
