#include "features/economy/purchases/catalogue.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "features/economy/wallet/coin_amount.hpp"

namespace jigsaw::inline features {

void ConfigPayment::Describe(Fields<ConfigPayment>& fields) {
    fields("payment_primary", &ConfigPayment::payment);
    fields("payments_available", &ConfigPayment::paymentsAvailable);
}

void ConfigPurchaseRaw::Describe(Fields<ConfigPurchaseRaw>& fields) {
    fields("consumption_type", &ConfigPurchaseRaw::consumptionType);
    fields("price_default", &ConfigPurchaseRaw::priceDefault);
    fields("price_analytical", &ConfigPurchaseRaw::priceAnalytical);
    fields("order", &ConfigPurchaseRaw::order);
    fields("payments", &ConfigPurchaseRaw::payments);
    fields("contents", &ConfigPurchaseRaw::contents);
    fields("resources", &ConfigPurchaseRaw::resources);
    fields("description", &ConfigPurchaseRaw::description);
    fields.AfterLoad([](const ConfigPurchaseRaw& record) {
        CoinAmount::ReadMember(record.contents, KeyContentsModelPurchase::KeyCoins);
    });
}

ConfigPayment ConfigPurchaseRaw::GetConfigPayment(std::string_view platform) const {
    const auto found = payments.find(std::string(platform));
    return found == payments.end() ? ConfigPayment{} : found->second;
}

std::vector<std::string> ContainerConfigPurchasesRaw::GetAllProductIds() const {
    std::vector<std::string> ids;
    for (const auto& [productId, record] : items) ids.push_back(productId);
    return ids;
}

const ConfigPurchaseRaw* ContainerConfigPurchasesRaw::GetConfigByProductId(std::string_view productId) const {
    const auto found = items.find(std::string(productId));
    return found == items.end() ? nullptr : &found->second;
}

void ContainerConfigPurchasesRaw::Describe(Fields<ContainerConfigPurchasesRaw>& fields) {
    fields("items", &ContainerConfigPurchasesRaw::items);
}

void ConfigPurchasesApp::Describe(Fields<ConfigPurchasesApp>& fields) {
    fields("show_shop", &ConfigPurchasesApp::enabledShop).Required();
    fields.Base<ContainerConfigPurchasesRaw>();
}

std::vector<std::string> ToolPaymentsAvailable::GetPaymentsAvailable(
    const ConfigPayment& payment, const std::optional<std::string>& primary) {
    const bool noPrimary = !primary || primary->empty();
    const bool noList = !payment.paymentsAvailable || payment.paymentsAvailable->empty();
    if (noPrimary && noList) return {};
    std::vector<std::string> ids = payment.paymentsAvailable.value_or(std::vector<std::string>{});
    const std::string id = primary.value_or(std::string());
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    return ids;
}

ConfigPurchasePtr MakeConfigPurchase(std::string productId, const ConfigPurchaseRaw& record,
                                     const IParserConfigPayment& parser, bool hidden) {
    const ConfigPayment payment = parser.ParseConfigPayment(record);
    auto entry = std::make_shared<ConfigPurchase>();
    entry->ProductId = std::move(productId);
    entry->PriceDefault = record.priceDefault;
    entry->ConsumptionType = static_cast<ProductKind>(record.consumptionType);
    entry->PaymentPrimary = payment.payment;
    entry->Hidden = hidden;
    entry->PriceForAnalytics = record.priceAnalytical;
    entry->Order = record.order;
    entry->IdsPaymentsAvailable = ToolPaymentsAvailable::GetPaymentsAvailable(payment, payment.payment);
    entry->Contents = record.contents;
    entry->Description = record.description;
    entry->Resources = record.resources;
    return entry;
}

void ProviderConfigPurchase::Initialize() {
    _config.OnChanged += {this, &ProviderConfigPurchase::Read};
    Read(_config.Value());
}

void ProviderConfigPurchase::Read(const std::shared_ptr<IContainerConfigPurchasesRaw>& document) {
    if (!document) return;
    for (const std::string& productId : document->GetAllProductIds()) {
        if (const ConfigPurchaseRaw* record = document->GetConfigByProductId(productId))
            _entries[productId] = MakeConfigPurchase(productId, *record, _parser, false);
    }
}

std::vector<ConfigPurchasePtr> ProviderConfigPurchase::GetAllConfigs() const {
    std::vector<ConfigPurchasePtr> entries;
    for (const auto& [productId, entry] : _entries) entries.push_back(entry);
    return entries;
}

}  // namespace jigsaw::inline features
