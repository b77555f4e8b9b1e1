/*
 * Reads the purchase catalogue and turns its records into the entries that the rest of the game
 * uses. Loading fills the raw records and refuses badge numbers out of range. The provider then
 * walks the document by product id, has the parser choose a payment for each record, and keeps the
 * finished entry under that id. It must be initialized before its entries are asked for; later
 * documents are merged into the same map.
 */
#include "features/economy/purchases/catalogue.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "features/wallet/coin_amount.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline features {
namespace {

void RefuseBadgesOutOfRange(const OrderedMap<std::string, Json>& description) {
    // A badge is a whole number; a negative one is a badge too, with an old price below the price or a
    // benefit that says so. A sale of more than all of the price would show an old price below nothing, and a
    // number beyond what a badge can mean is refused in whatever way it is written: 1e12 would otherwise pass
    // for no badge, and a whole 10^12 would wrap to a number that no catalogue wrote.
    constexpr double most = remote_bounds::MostPercent * remote_bounds::MostMultiplier;
    struct Badge {
        const char* member;
        double least;
        double most;
    };
    const Badge badges[] = {{"sale_percentage", -most, remote_bounds::MostPercent},
                            {"benefit_percentage", -most, most}};
    for (const Badge& badge : badges) {
        // A missing member, or one that is not a number, passes here; only numbers are held to the
        // range.
        const Json* value = description.TryGet(badge.member);
        // The range test is written as a negation so that NaN, which fails both comparisons, is
        // refused as well.
        if (value && value->IsNumber() &&
            !(value->AsDouble() >= badge.least && value->AsDouble() <= badge.most))
            throw JsonError(fmt::format("description: {}: a number is not within {} and {}", badge.member,
                                        badge.least, badge.most));
    }
}

}  // namespace

void ConfigPayment::Describe(Fields<ConfigPayment>& fields) {
    fields("payment_primary", &ConfigPayment::Payment);
    fields("payments_available", &ConfigPayment::PaymentsAvailable);
}

void ConfigPurchaseRaw::Describe(Fields<ConfigPurchaseRaw>& fields) {
    fields("consumption_type", &ConfigPurchaseRaw::consumptionType);
    fields("price_default", &ConfigPurchaseRaw::priceDefault);
    fields("price_analytical", &ConfigPurchaseRaw::priceForAnalytics).Within(0, remote_bounds::MostPrice);
    fields("order", &ConfigPurchaseRaw::order);
    fields("payments", &ConfigPurchaseRaw::payments);
    fields("contents", &ConfigPurchaseRaw::contents);
    fields("resources", &ConfigPurchaseRaw::resources);
    fields("description", &ConfigPurchaseRaw::description);
    // Runs once the record's members are filled, since the checks need its contents and
    // description. The record is const here: they can refuse it but not correct it.
    fields.AfterLoad([](const ConfigPurchaseRaw& record) {
        CoinAmount::ReadMember(record.contents, KeyContentsModelPurchase::KeyCoins);
        RefuseBadgesOutOfRange(record.description);
    });
}

// A platform without an entry gets a default payment instead of an error.
ConfigPayment ConfigPurchaseRaw::GetConfigPayment(std::string_view platform) const {
    const auto found = payments.find(std::string(platform));
    return found == payments.end() ? ConfigPayment{} : found->second;
}

std::vector<std::string> ContainerConfigPurchasesRaw::GetAllProductIds() const {
    std::vector<std::string> ids;
    for (const auto& [productId, record] : items) ids.push_back(productId);
    return ids;
}

// The pointer leads into this container's own items, so it must not be kept beyond the document or
// a change to it. An unknown id gives null.
const IConfigPurchaseRaw* ContainerConfigPurchasesRaw::GetConfigByProductId(
    std::string_view productId) const {
    const auto found = items.find(std::string(productId));
    return found == items.end() ? nullptr : &found->second;
}

void ContainerConfigPurchasesRaw::Describe(Fields<ContainerConfigPurchasesRaw>& fields) {
    fields("items", &ContainerConfigPurchasesRaw::items).AtMost(remote_bounds::MostShownItems);
}

void ConfigPurchasesApp::Describe(Fields<ConfigPurchasesApp>& fields) {
    fields("show_shop", &ConfigPurchasesApp::enabledShop).Required();
    fields.Base<ContainerConfigPurchasesRaw>();
}

// Joins the primary payment to the list without repeating it. A primary "a" with the list "b", "c"
// gives "b", "c", "a"; a primary "b" leaves that list and its order as they are. With neither a
// primary nor a list the result is empty.
std::vector<std::string> ToolPaymentsAvailable::GetPaymentsAvailable(
    const ConfigPayment& payment, const std::optional<std::string>& primary) {
    const bool noPrimary = !primary || primary->empty();
    const bool noList = !payment.PaymentsAvailable || payment.PaymentsAvailable->empty();
    if (noPrimary && noList) return {};
    std::vector<std::string> ids = payment.PaymentsAvailable.value_or(std::vector<std::string>{});
    const std::string id = primary.value_or(std::string());
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    return ids;
}

// Builds a new entry on each call, so whoever still holds an earlier one for the same product
// keeps its old values. `hidden` comes from the caller, not from the record.
std::shared_ptr<ConfigPurchase> MakeConfigPurchase(std::string productId, const IConfigPurchaseRaw& record,
                                                   const IParserConfigPayment& parser, bool hidden) {
    const ConfigPayment payment = parser.ParseConfigPayment(record);
    auto entry = std::make_shared<ConfigPurchase>();
    entry->productId = std::move(productId);
    entry->priceDefault = record.PriceDefault();
    entry->consumptionType = record.ConsumptionType();
    entry->paymentPrimary = payment.Payment;
    entry->hidden = hidden;
    entry->priceForAnalytics = record.PriceForAnalytics();
    entry->order = record.Order();
    entry->idsPaymentsAvailable = ToolPaymentsAvailable::GetPaymentsAvailable(payment, payment.Payment);
    entry->contents = record.Contents();
    entry->description = record.Description();
    entry->resources = record.Resources();
    return entry;
}

void ProviderConfigPurchase::Initialize() {
    // The subscription covers later documents only, so the current one is read by hand right
    // after; otherwise the map would stay empty until the first change.
    _config.OnChanged += {this, &ProviderConfigPurchase::Read};
    Read(_config.Value());
}

// No document leaves the entries as they are. A document replaces the entries of the products it
// lists, and a product it does not list keeps its earlier entry.
void ProviderConfigPurchase::Read(const std::shared_ptr<IContainerConfigPurchasesRaw>& document) {
    if (!document) return;
    for (const std::string& productId : document->GetAllProductIds()) {
        if (const IConfigPurchaseRaw* record = document->GetConfigByProductId(productId))
            _entries[productId] = MakeConfigPurchase(productId, *record, _parser, false);
    }
}

// The list is the caller's own, but the entries in it are shared with the provider. A later
// document swaps the pointers in the map and leaves this list unchanged.
std::vector<ConfigPurchasePtr> ProviderConfigPurchase::GetAllConfigs() const {
    std::vector<ConfigPurchasePtr> entries;
    for (const auto& [productId, entry] : _entries) entries.push_back(entry);
    return entries;
}

}  // namespace jigsaw::inline features
