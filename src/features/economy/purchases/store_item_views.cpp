/*
 * Turns store items into what their widgets show: names, texts, prices, icons and badges. One
 * provider joins two sources: the catalogue entries, copied into records by product id whenever
 * the items change, and the UI asset, asked at each call for icons, row views and success texts.
 * Label and icon providers take the item from a context; the texts go from product to localization
 * key to text, with the coin count put in. Badges go another way: builders work them out once
 * while a context is built, and conditions and labels then read only the stored component.
 */
#include "features/economy/purchases/store_item_views.hpp"

#include <functional>
#include <stdexcept>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/format.hpp"
#include "engine/core/number_format.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/tools/service_currency_symbol.hpp"

namespace jigsaw::inline features {

void ConfigStoreItemIcon::Describe(Fields<ConfigStoreItemIcon>& fields) {
    fields("icon", &ConfigStoreItemIcon::icon);
}

// A product without a view of its own takes the default, so a new product gets a row without a
// change to the map.
Resource ConfigStoreItemListItemSource::GetListItemView(std::string_view key) const {
    return mapSpecialListItemViews.GetOr(key, defaultListItemView);
}

void ConfigStoreItemListItemSource::Describe(Fields<ConfigStoreItemListItemSource>& fields) {
    fields("defaultListItemView", &ConfigStoreItemListItemSource::defaultListItemView);
    fields("mapSpecialListItemViews", &ConfigStoreItemListItemSource::mapSpecialListItemViews);
}

// Holds localization keys, not texts. The map goes by product id, and a product missing from it
// takes the default key.
struct ConfigStoreItemLabelPurchaseSuccess {
    std::string keyLocalizationDefault;
    OrderedMap<std::string, std::string> mapSpecialKeyLocalization;

    static void Describe(Fields<ConfigStoreItemLabelPurchaseSuccess>& fields) {
        fields("keyLocalizationDefault", &ConfigStoreItemLabelPurchaseSuccess::keyLocalizationDefault);
        fields("mapSpecialKeyLocalization", &ConfigStoreItemLabelPurchaseSuccess::mapSpecialKeyLocalization);
    }
};

struct ContainerConfigStoreItems {
    // Keyed by the icon id that an item's resources name, not by product id as the other maps are,
    // so several products can share one icon.
    OrderedMap<std::string, ConfigStoreItemIcon> icons;
    ConfigStoreItemListItemSource configListItemSource;
    ConfigStoreItemLabelPurchaseSuccess configLabelPurchaseSuccess;

    static void Describe(Fields<ContainerConfigStoreItems>& fields) {
        fields("icons", &ContainerConfigStoreItems::icons);
        fields("configListItemSource", &ContainerConfigStoreItems::configListItemSource);
        fields("configLabelPurchaseSuccess", &ContainerConfigStoreItems::configLabelPurchaseSuccess);
    }
};

/// The asset `config/purchases_ui`: the icons, the shop rows and the thanks of every product.
struct ContainerConfigUiPurchases {
    ContainerConfigStoreItems configStoreItems;

    static void Describe(Fields<ContainerConfigUiPurchases>& fields) {
        fields("configStoreItems", &ContainerConfigUiPurchases::configStoreItems);
    }
};

JIGSAW_TYPE(ContainerConfigUiPurchases);

namespace {

// A value of another kind than asked for counts as absent.
std::string TextOf(const OrderedMap<std::string, Json>& map, std::string_view key) {
    const Json* found = map.TryGet(key);
    return found && found->IsString() ? found->AsString() : std::string();
}

/// A whole number without fraction or exponent, as its low 32 bits.
int IntegerOf(const OrderedMap<std::string, Json>& map, std::string_view key) {
    const Json* found = map.TryGet(key);
    if (!found || !found->IsInteger()) return 0;
    // 4294967301 is 2^32 + 5 and becomes 5. The narrowing goes through the unsigned type, where
    // wrapping is well defined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(found->AsInteger()));
}

// Only a JSON true counts: the text "true" and the number 1 both give false.
bool BoolOf(const OrderedMap<std::string, Json>& map, std::string_view key) {
    const Json* found = map.TryGet(key);
    return found && found->IsBool() && found->AsBool();
}

// A poor entry does not fail. A field that is missing or of another kind becomes empty text, 0 or
// false; later an empty text key gives no text, and 0 or false gives no badge.
ConfigStoreItemUi CreateConfigStoreItemUi(const OrderedMap<std::string, Json>& resources,
                                          const OrderedMap<std::string, Json>& description) {
    using Key = KeyPurchasesUiResources;
    return {
        .description = {.labelTitle = TextOf(description, Key::KeyItemLabelTitle),
                        .labelDescription = TextOf(description, Key::KeyItemLabelDescription),
                        .badgeDiscountPercentage =
                            IntegerOf(description, Key::KeyItemBadgeDiscountPercentage),
                        .badgeFree = BoolOf(description, Key::KeyItemBadgeFree),
                        .badgeBenefitPercentage = IntegerOf(description, Key::KeyItemBadgeBenefitPercentage)},
        .resources = {.iconID = TextOf(resources, Key::KeyItemIconId)}};
}

StoreItemPtr ItemOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextStoreItem>().ContainerStoreItem;
}

// Null both without an item and for an item without coins, so one check by the caller covers both.
std::shared_ptr<ComponentStoreItemCoins> CoinsOf(const StoreItemPtr& item) {
    return item ? item->GetComponent<ComponentStoreItemCoins>() : nullptr;
}

/// A text whose braces are no template shows as it is written.
std::string PutCoins(const std::string& text, const std::string& coins) {
    try {
        // The text "{0} coins" with "500" gives "500 coins". Only `invalid_argument` is caught
        // below; another exception would reach the label's caller.
        return FormatText(text, coins);
    } catch (const std::invalid_argument&) {
        return text;
    }
}

// The records and the asset can be ready at different times. While the asset has no value, icons,
// row views and success keys come back empty, though titles and badges already work from the
// records.
class ProviderConfigStoreItemUi final : public IProviderConfigStoreItemUi,
                                        public IInitializable,
                                        public Owner {
public:
    ProviderConfigStoreItemUi(IServiceStoreItems& items, IProviderShared<ContainerConfigUiPurchases>& config)
        : _items(items), _config(config) {
        // Filled here already, so lookups made before `Initialize` find the items known by then.
        // `Initialize` only adds the subscription for later changes.
        OnUpdatedConfig();
    }

    void Initialize() override { _items.OnUpdated += {this, &ProviderConfigStoreItemUi::OnUpdatedConfig}; }

    // An unknown product gives an empty record, not an error: its text keys are empty, so its
    // texts are too, and no badge is built for it.
    ConfigStoreItemUi GetConfigStoreItemUi(const std::string& productId) const override {
        const auto found = _records.find(productId);
        return found == _records.end() ? ConfigStoreItemUi{} : found->second;
    }

    Resource GetStoreItemIcon(const std::string& iconId) const override {
        const std::shared_ptr<ContainerConfigUiPurchases> config = _config.Value();
        if (!config) return {};
        const auto found = config->configStoreItems.icons.find(iconId);
        return found == config->configStoreItems.icons.end() ? Resource{} : found->second.icon;
    }

    Resource GetStoreItemListItemSource(const std::string& productId) const override {
        const std::shared_ptr<ContainerConfigUiPurchases> config = _config.Value();
        if (!config) return {};
        return config->configStoreItems.configListItemSource.GetListItemView(productId);
    }

    std::string GetKeyLabelPurchaseSuccess(const std::string& productId) const override {
        // Must stay held for the whole lookup, because `labels` is a reference into it.
        const std::shared_ptr<ContainerConfigUiPurchases> config = _config.Value();
        if (!config) return {};
        const ConfigStoreItemLabelPurchaseSuccess& labels =
            config->configStoreItems.configLabelPurchaseSuccess;
        const auto found = labels.mapSpecialKeyLocalization.find(productId);
        return found == labels.mapSpecialKeyLocalization.end() ? labels.keyLocalizationDefault
                                                               : found->second;
    }

private:
    // Rebuilt from nothing, so a product that has left the catalogue loses its record. Of two
    // items with the same product id the later one wins. The list must hold no null item, since
    // each is dereferenced unasked.
    void OnUpdatedConfig() {
        _records.clear();
        for (const StoreItemPtr& item : _items.GetStoreItems()) {
            const IConfigPurchase& entry = item->ModelPurchase().GetConfigPurchase();
            _records.insert_or_assign(entry.ProductId(),
                                      CreateConfigStoreItemUi(entry.Resources(), entry.Description()));
        }
    }

    IServiceStoreItems& _items;
    IProviderShared<ContainerConfigUiPurchases>& _config;
    OrderedMap<std::string, ConfigStoreItemUi> _records;
};

/// The localized text of a key, with the item's coins put in; nothing without a key.
std::string LocalizeWithCoins(const IContainerStoreItem& item, const std::string& key,
                              IServiceLocalization& localization,
                              const std::function<std::string(int)>& format) {
    if (key.empty()) return {};
    const std::string text = localization.GetText(key);
    const std::shared_ptr<ComponentStoreItemCoins> coins = item.GetComponent<ComponentStoreItemCoins>();
    // An item without coins keeps its text as written, even with {0} in it, and `format` is not
    // called. With 500 coins written plainly, "Pack of {0}" becomes "Pack of 500".
    return coins ? PutCoins(text, format(coins->Coins)) : text;
}

/// The localized text of a key, with the item's coins put in.
class ProviderLabelStoreItemText : public IProviderLabelValueString {
public:
    ProviderLabelStoreItemText(IProviderConfigStoreItemUi& config, IProviderDataFormatNumber& format,
                               IServiceLocalization& localization)
        : _config(config), _format(format), _localization(localization) {}

    // The steps are the same for the name, the description and the success text. A derived label
    // decides two things: which key belongs to the product, and how the coin count is written.
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const StoreItemPtr item = ItemOf(context);
        if (!item) return {};
        return LocalizeWithCoins(*item, KeyOf(item->ProductId()), _localization,
                                 [this](int coins) { return FormatCoins(coins); });
    }

protected:
    virtual std::string KeyOf(const std::string& productId) const = 0;
    virtual std::string FormatCoins(int coins) const = 0;

    IProviderConfigStoreItemUi& _config;
    IProviderDataFormatNumber& _format;

private:
    IServiceLocalization& _localization;
};

class ProviderLabelStoreItemName final : public ProviderLabelStoreItemText {
public:
    /// Small counts stay ungrouped in a name: 9999, and then 10 000.
    static constexpr int MinNumberToFormat = 10000;

    using ProviderLabelStoreItemText::ProviderLabelStoreItemText;

    // Static, so that `GetStoreItemName` can follow the same rule without a label object.
    static std::string FormatCoinsInName(int coins, const IProviderDataFormatNumber& format) {
        return coins < MinNumberToFormat ? std::to_string(coins) : format.Get().Apply(coins);
    }

private:
    std::string KeyOf(const std::string& productId) const override {
        return _config.GetConfigStoreItemUi(productId).description.labelTitle;
    }
    std::string FormatCoins(int coins) const override { return FormatCoinsInName(coins, _format); }
};

// Unlike in a name, counts below 10000 go through the number format too: 5000 reads 5 000 here and
// 5000 there.
class ProviderLabelStoreItemDescription final : public ProviderLabelStoreItemText {
public:
    using ProviderLabelStoreItemText::ProviderLabelStoreItemText;

private:
    std::string KeyOf(const std::string& productId) const override {
        return _config.GetConfigStoreItemUi(productId).description.labelDescription;
    }
    std::string FormatCoins(int coins) const override { return _format.Get().Apply(coins); }
};

// Takes its key from the asset, not from the catalogue entry, and leaves the count ungrouped
// whatever its size: 12000 stays 12000.
class ProviderLabelStoreItemPurchaseSuccess final : public ProviderLabelStoreItemText {
public:
    using ProviderLabelStoreItemText::ProviderLabelStoreItemText;

private:
    std::string KeyOf(const std::string& productId) const override {
        return _config.GetKeyLabelPurchaseSuccess(productId);
    }
    std::string FormatCoins(int coins) const override { return std::to_string(coins); }
};

class ProviderLabelStoreItemPrice final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStoreItemPrice(IServiceCurrencySymbol& currency) : _currency(currency) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const StoreItemPtr item = ItemOf(context);
        if (!item) return {};
        const IModelPurchase& model = item->ModelPurchase();
        // Asked of the model at each call, so the label gives the price that the model holds at
        // that moment.
        return _currency.GetPriceString(model.PriceDecimal(), model.IsoCurrencyCode());
    }

private:
    IServiceCurrencySymbol& _currency;
};

struct ProviderLabelStoreItemCountCoins final : IProviderLabelValueInt {
    int GetValue(const IContextViewModel& context) override {
        const std::shared_ptr<ComponentStoreItemCoins> coins = CoinsOf(ItemOf(context));
        return coins ? coins->Coins : 0;
    }
};

class ProviderGraphicsStoreItemIcon final : public IProviderGraphicsResource {
public:
    explicit ProviderGraphicsStoreItemIcon(IProviderConfigStoreItemUi& config) : _config(config) {}

    Resource GetValue(const IContextViewModel& context) override {
        const StoreItemPtr item = ItemOf(context);
        if (!item) return {};
        // Two lookups: product id to icon id in the records, then icon id to image in the asset.
        // An id that the asset does not list gives an empty resource.
        return _config.GetStoreItemIcon(_config.GetConfigStoreItemUi(item->ProductId()).resources.iconID);
    }

private:
    IProviderConfigStoreItemUi& _config;
};

/// A row answers to its product: the driver finds "coins_500_item".
struct ProviderWidgetIdStoreItem final : IProviderWidgetId {
    std::string GetWidgetId(const IContextViewModel& context) override {
        return context.GetComponent<ComponentContextStoreItem>().ProductId();
    }
};

// Badges, fixed when a context is built.

struct ComponentContextBadgeFree : IComponentContextViewModel {};

struct ComponentContextBadgeDiscount : IComponentContextViewModel {
    Decimal DiscountPercentage;
    // Finished text, currency included, so its label needs neither the item nor the currency
    // service.
    std::string PriceStringOld;
};

struct ComponentContextBadgeBenefit : IComponentContextViewModel {
    int BenefitPercentage = 0;
};

// Adds its component even for a null item, which is why the label and icon providers check the
// item they take from it. The badge builders add nothing in that case.
struct BuilderContextStoreItemComponent final : IBuilderContextStoreItem {
    void BuildContext(IContextViewModel& context, const StoreItemPtr& item) override {
        context.AddComponent(ComponentContextStoreItem{.ContainerStoreItem = item});
    }
};

class BuilderContextStoreItemBadgeBenefit final : public IBuilderContextStoreItem {
public:
    explicit BuilderContextStoreItemBadgeBenefit(IProviderConfigStoreItemUi& config) : _config(config) {}

    void BuildContext(IContextViewModel& context, const StoreItemPtr& item) override {
        if (!item) return;
        const int percentage =
            _config.GetConfigStoreItemUi(item->ProductId()).description.badgeBenefitPercentage;
        // 0 also stands for a missing or unusable field, so such a product gets no component and
        // its condition stays false.
        if (percentage != 0)
            context.AddComponent(ComponentContextBadgeBenefit{.BenefitPercentage = percentage});
    }

private:
    IProviderConfigStoreItemUi& _config;
};

/// The old price is today's over what is left after the discount. At 100 % there is none, nor a badge.
class BuilderContextStoreItemBadgeDiscount final : public IBuilderContextStoreItem {
public:
    BuilderContextStoreItemBadgeDiscount(IProviderConfigStoreItemUi& config, IServiceCurrencySymbol& currency)
        : _config(config), _currency(currency) {}

    void BuildContext(IContextViewModel& context, const StoreItemPtr& item) override {
        if (!item) return;
        const int percentage =
            _config.GetConfigStoreItemUi(item->ProductId()).description.badgeDiscountPercentage;
        // 0 means no discount, and 100 would leave a share of 0 to divide by.
        if (percentage == 0 || percentage == 100) return;
        const IModelPurchase& model = item->ModelPurchase();
        // A price of 4.00 at 20 % leaves a share of 1 - 0.2 = 0.8, and 4.00 / 0.8 gives an old
        // price of 5.00. The percentage becomes a `Decimal` before the division, since 20 / 100 in
        // integers is 0.
        const Decimal share = Decimal(1) - Decimal(percentage) / Decimal(100);
        const Decimal old = model.PriceDecimal() / share;
        context.AddComponent(ComponentContextBadgeDiscount{
            .DiscountPercentage = Decimal(percentage),
            .PriceStringOld = _currency.GetPriceString(old, model.IsoCurrencyCode())});
    }

private:
    IProviderConfigStoreItemUi& _config;
    IServiceCurrencySymbol& _currency;
};

class BuilderContextStoreItemBadgeFree final : public IBuilderContextStoreItem {
public:
    explicit BuilderContextStoreItemBadgeFree(IProviderConfigStoreItemUi& config) : _config(config) {}

    void BuildContext(IContextViewModel& context, const StoreItemPtr& item) override {
        // The catalogue's flag alone decides; the item's price is not looked at.
        if (item && _config.GetConfigStoreItemUi(item->ProductId()).description.badgeFree)
            context.AddComponent(ComponentContextBadgeFree{});
    }

private:
    IProviderConfigStoreItemUi& _config;
};

// Presence of the component is the whole test, so a condition cannot disagree with the builder
// that decided on the badge. A catalogue change after the build shows once the context is built
// anew.
template <class Badge>
struct ConditionStoreItemBadge : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return context.HasComponent<Badge>();
    }
};

struct ConditionStoreItemBadgeFree final : ConditionStoreItemBadge<ComponentContextBadgeFree> {};
struct ConditionStoreItemBadgeDiscount final : ConditionStoreItemBadge<ComponentContextBadgeDiscount> {};
struct ConditionStoreItemBadgeBenefit final : ConditionStoreItemBadge<ComponentContextBadgeBenefit> {};

class ProviderLabelStoreItemBadgeFree final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStoreItemBadgeFree(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return context.HasComponent<ComponentContextBadgeFree>() ? _localization.GetText("Phrases.Free") : "";
    }

private:
    IServiceLocalization& _localization;
};

class ProviderLabelStoreItemBadgeDiscountTitle final : public IProviderLabelValueString {
public:
    static constexpr auto Template = "{0} {1}%";

    explicit ProviderLabelStoreItemBadgeDiscountTitle(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const auto badge = context.TryGetComponent<ComponentContextBadgeDiscount>();
        if (!badge) return {};
        // With the word "Discount" and 20 this reads "Discount 20%". Only the word is localized;
        // the order and the percent sign are the template's.
        return FormatText(Template, _localization.GetText("Store.Discount"), badge->DiscountPercentage);
    }

private:
    IServiceLocalization& _localization;
};

// Shows the text made when the context was built. A price that changes later does not move it,
// whereas `ProviderLabelStoreItemPrice` asks the model each time.
struct ProviderLabelStoreItemBadgeDiscountOldPrice final : IProviderLabelValueString {
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const auto badge = context.TryGetComponent<ComponentContextBadgeDiscount>();
        return badge ? badge->PriceStringOld : std::string();
    }
};

class ProviderLabelStoreItemBadgeBenefit final : public IProviderLabelValueString {
public:
    static constexpr auto Template = "{0} +{1}%";

    explicit ProviderLabelStoreItemBadgeBenefit(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const auto badge = context.TryGetComponent<ComponentContextBadgeBenefit>();
        if (!badge) return {};
        // The plus sign comes from the template, so 30 reads as "+30%" after the localized word.
        return FormatText(Template, _localization.GetText("Phrases.Benefit"), badge->BenefitPercentage);
    }

private:
    IServiceLocalization& _localization;
};

}  // namespace

// The pattern asks for grouped thousands, and the separator set here decides what stands between
// the groups: 12500 reads 12 500. Each call makes a new value, so a caller can alter its own.
DataFormatNumber ProviderDataFormatNumber::Get() const {
    DataFormatNumber format{.Format = std::string(FormatNumberSeparateThousandsWithCommas),
                            .NumberFormatInfo = {}};
    format.NumberFormatInfo.groupSeparator = NumberSpaceSeparator;
    return format;
}

// The name for callers that have an item but no context. It shares the title key, the coin rule
// and `LocalizeWithCoins` with the name label; a change made to one alone would let the same
// product read differently in two places.
std::string GetStoreItemName(const IContainerStoreItem& item, const IProviderConfigStoreItemUi& config,
                             const IProviderDataFormatNumber& format, IServiceLocalization& localization) {
    return LocalizeWithCoins(
        item, config.GetConfigStoreItemUi(item.ProductId()).description.labelTitle, localization,
        [&format](int coins) { return ProviderLabelStoreItemName::FormatCoinsInName(coins, format); });
}

void InstallerPurchasesUiResources::InstallBindings(Container& container, Resource configUiPurchases) {
    // The asset's config is bound for `ProviderConfigStoreItemUi` alone; labels and icons reach it
    // through that provider.
    ExtensionsContainer::BindValueResource<ContainerConfigUiPurchases>(container,
                                                                       std::move(configUiPurchases))
        .OnlyFor<ProviderConfigStoreItemUi>();
    // The subscription to item updates is made in `Initialize`, hence the binding as
    // `IInitializable`. Were it not called, the records would stay as the constructor filled them.
    container.Bind<ProviderConfigStoreItemUi>().As<IInitializable, IProviderConfigStoreItemUi>();
    container.Bind<ProviderDataFormatNumber>().As<IProviderDataFormatNumber>();
    container.Bind<ProviderLabelStoreItemName>();
    container.Bind<ProviderLabelStoreItemPrice>();
    container.Bind<ProviderLabelStoreItemDescription>();
    container.Bind<ProviderLabelStoreItemPurchaseSuccess>();
    container.Bind<ProviderGraphicsStoreItemIcon>();
    container.Bind<ProviderWidgetIdStoreItem>();
    container.Bind<ProviderLabelStoreItemCountCoins>();
    container.Bind<ConditionStoreItemBadgeFree>();
    container.Bind<ConditionStoreItemBadgeDiscount>();
    container.Bind<ConditionStoreItemBadgeBenefit>();
    container.Bind<ProviderLabelStoreItemBadgeFree>();
    container.Bind<ProviderLabelStoreItemBadgeDiscountTitle>();
    container.Bind<ProviderLabelStoreItemBadgeDiscountOldPrice>();
    container.Bind<ProviderLabelStoreItemBadgeBenefit>();
    // The context builders share one interface. The badge builders work from the item they are
    // handed, not from the component added here, so they do not depend on running after it.
    container.Bind<BuilderContextStoreItemComponent>().As<IBuilderContextStoreItem>();
    container.Bind<BuilderContextStoreItemBadgeBenefit>().As<IBuilderContextStoreItem>();
    container.Bind<BuilderContextStoreItemBadgeDiscount>().As<IBuilderContextStoreItem>();
    container.Bind<BuilderContextStoreItemBadgeFree>().As<IBuilderContextStoreItem>();
}

}  // namespace jigsaw::inline features
