// How a store item shows: the record of its texts, badges and icon, and the context that carries it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/number_format.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"
#include "features/economy/purchases/store_items.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline services {
class IServiceLocalization;
}

namespace jigsaw::inline features {

/// An item's icon, as the shop and the lists that look like it configure it.
struct ConfigStoreItemIcon {
    Resource icon;

    static void Describe(Fields<ConfigStoreItemIcon>& fields);
};

/// The template of a list's item: its own where one is configured under its key, else the default.
struct ConfigStoreItemListItemSource {
    Resource defaultListItemView;
    OrderedMap<std::string, Resource> mapSpecialListItemViews;

    Resource GetListItemView(std::string_view key) const;

    static void Describe(Fields<ConfigStoreItemListItemSource>& fields);
};

/// The item that a widget shows.
struct ComponentContextStoreItem : IComponentContextViewModel {
    StoreItemPtr ContainerStoreItem;

    std::string ProductId() const {
        return ContainerStoreItem ? ContainerStoreItem->ProductId() : std::string();
    }
};

/// Adds what describes an item to a widget's context: the item, then its badges. Those who build a context
/// for an item run every one bound, in order.
class IBuilderContextStoreItem {
public:
    virtual ~IBuilderContextStoreItem() = default;
    /// The item may be null, when the product that a screen names has none.
    virtual void BuildContext(IContextViewModel& context, const StoreItemPtr& item) = 0;
};

/// The keys of a product's catalogue "description" and "resources" that its record is read from.
struct KeyPurchasesUiResources {
    static constexpr std::string_view KeyItemLabelTitle = "label_title";
    static constexpr std::string_view KeyItemLabelDescription = "label_description";
    static constexpr std::string_view KeyItemBadgeDiscountPercentage = "sale_percentage";
    static constexpr std::string_view KeyItemBadgeFree = "badge_free";
    static constexpr std::string_view KeyItemBadgeBenefitPercentage = "benefit_percentage";
    static constexpr std::string_view KeyItemIconId = "icon_id";
};

struct ConfigStoreItemUiDescription {
    std::string labelTitle;
    std::string labelDescription;
    int badgeDiscountPercentage = 0;
    bool badgeFree = false;
    int badgeBenefitPercentage = 0;
};

struct ConfigStoreItemUiResources {
    std::string iconID;
};

/// The looks of one product, from its catalogue entry; empty for one that the catalogue lacks.
struct ConfigStoreItemUi {
    ConfigStoreItemUiDescription description;
    ConfigStoreItemUiResources resources;
};

class IProviderConfigStoreItemUi {
public:
    virtual ~IProviderConfigStoreItemUi() = default;
    virtual ConfigStoreItemUi GetConfigStoreItemUi(const std::string& productId) const = 0;
    /// Empty when the table has no such id.
    virtual Resource GetStoreItemIcon(const std::string& iconId) const = 0;
    /// The shop row of that product, or the default one.
    virtual Resource GetStoreItemListItemSource(const std::string& productId) const = 0;
    virtual std::string GetKeyLabelPurchaseSuccess(const std::string& productId) const = 0;
};

/// How the store writes a large count of coins: a pattern and the symbols it is drawn with.
struct DataFormatNumber {
    std::string Format;
    NumberFormat NumberFormatInfo;

    std::string Apply(int number) const { return FormatNumber(number, Format, NumberFormatInfo); }
};

class IProviderDataFormatNumber {
public:
    virtual ~IProviderDataFormatNumber() = default;
    /// A fresh value each call.
    virtual DataFormatNumber Get() const = 0;
};

/// Whole numbers in groups of three split by a plain space, whatever the language: 12 500.
class ProviderDataFormatNumber final : public IProviderDataFormatNumber {
public:
    static constexpr std::string_view FormatNumberSeparateThousandsWithCommas = "#,0";
    static constexpr std::string_view NumberSpaceSeparator = " ";

    DataFormatNumber Get() const override;
};

/// The item's name as the player reads it, with its coins put in ("500 coins", "10 000 coins"); empty when
/// its catalogue entry names none.
std::string GetStoreItemName(const IContainerStoreItem& item, const IProviderConfigStoreItemUi& config,
                             const IProviderDataFormatNumber& format, IServiceLocalization& localization);

/// The labels, pictures, badges and context builders of store items, and the asset of their looks. Into the
/// project's container.
struct InstallerPurchasesUiResources : FeatureInstaller<InstallerPurchasesUiResources, Resource> {
    void InstallBindings(Container& container, Resource configUiPurchases);
};

}  // namespace jigsaw::inline features
