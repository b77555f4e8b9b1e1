/*
 * Turns typed calls into named JSON events and passes them to one analytics object. Enum values
 * become text through tables, purchase parameters are built by a shared helper, and every sender
 * ends in SendEvent. The senders are linked by one piece of state, a map from ad type to the
 * additional information last seen. A load or a successful finish writes that map, and a freeze
 * event reads it, so a freeze reports whatever came before it for the same ad type.
 */
#include "services/collector/bi_events.hpp"

#include <fmt/format.h>

#include "services/collector/bi_analytics.hpp"

namespace jigsaw::inline services::collector {
namespace {

// N is deduced from the table, so the bound follows its length. Entries are found by position and
// must stand in the numeric order of the enum: a new value in the middle shifts the texts after
// it.
template <class Enum, std::size_t N>
std::string TextOf(Enum value, const char* const (&texts)[N]) {
    // A negative value wraps to a huge index here and so fails the bound as well. With the three
    // monetization texts, 1 gives "rewarded", 3 gives "3" and -1 gives "-1".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? texts[index] : std::to_string(static_cast<int>(value));
}

/// What every purchase event says of the product, in the collector's order.
Json PurchaseParams(const Json& productId, const Json& currencyCode, double currencyPrice, double price,
                    int discount, const Json& location) {
    // Both prices come from the caller and nothing is converted or checked here.
    return Json::Object({{"product_id", productId},
                         {"currency", currencyCode},
                         {"price_in_currency", currencyPrice},
                         {"price_in_usd", price},
                         {"discount", discount},
                         {"location", location}});
}

/// A text member that is itself JSON.
Json Inner(const Json& outer, std::string_view name) {
    // Two parses are needed because the member holds JSON as an escaped string, not as a nested
    // object. An exception from here is left to ParseReceipt, which catches it.
    return Json::Parse(outer.At(name).AsString());
}

}  // namespace

std::string BiEventsEnums::ToString(MonetizationTypes value) {
    static const char* const texts[] = {"free", "rewarded", "iap"};
    return TextOf(value, texts);
}

std::string BiEventsEnums::ToString(CurrencyTypes value) {
    static const char* const texts[] = {"coins",
                                        "hint_open_first_letter",
                                        "hint_open_several_letters",
                                        "hint_open_any_letter",
                                        "wheel_spin",
                                        "element_of_collection",
                                        "auto_opener",
                                        "auto_opener_unlimited",
                                        "hint_magnet",
                                        "hint_cancel",
                                        "hint_shuffle",
                                        "hint_clear",
                                        "lives"};
    return TextOf(value, texts);
}

std::string BiEventsEnums::ToString(SourceTypes value) {
    static const char* const texts[] = {"meta",  "core",       "daily_level", "event", "daily_bonus",
                                        "spins", "piggy_bank", "shop",        "offers"};
    return TextOf(value, texts);
}

// The common exit of the senders, also open to callers with event names of their own. The
// analytics object is held by reference and must outlive this one.
void BiEvents::SendEvent(std::string_view eventName, const Json& eventData) {
    _analytics.SendEvent(eventName, eventData);
}

void BiEvents::SendAdAvailable(const Json& adType, const Json& placement, const Json& status) {
    SendEvent(AdAvailableEvent,
              Json::Object({{"ad_type", adType}, {"placement", placement}, {"status", status}}));
}

void BiEvents::SendAdLoadedEvent(const Json& adType, const Json& status, float revenue,
                                 const Json& additionalInfo) {
    SendEvent(AdLoadedEvent, Json::Object({{"ad_type", adType},
                                           {"status", status},
                                           {"revenue", FormatRevenue(revenue)},
                                           {"additional_info", additionalInfo}}));
    // The key is the JSON dump of the ad type, since the map is keyed by string and the type may
    // be any JSON value; the text "1" and the number 1 therefore stay apart. The status is not
    // looked at, so a load that failed replaces the remembered information too.
    _lastAdditionalInfo.insert_or_assign(adType.Dump(), additionalInfo);
}

void BiEvents::SendAdStartedEvent(const Json& adType, const Json& placement, const Json& status,
                                  const Json& additionalInfo) {
    SendEvent(AdStartedEvent, Json::Object({{"ad_type", adType},
                                            {"placement", placement},
                                            {"status", status},
                                            {"additional_info", additionalInfo}}));
}

void BiEvents::SendAdFinishedEvent(const Json& adType, const Json& placement, bool status, float revenue,
                                   const Json& adInfo, const Json& errorInfo) {
    // On this path the revenue is not sent and the remembered information stays as it was. Where
    // both maps have a key, the error's value is the one reported.
    if (!status) return SendAdStartedEvent(adType, placement, "failed", ConcatDictionary(adInfo, errorInfo));
    // The start event goes out from here, ahead of the finish, so a caller that also sends it for
    // the same showing would count the start twice.
    SendAdStartedEvent(adType, placement, "success", adInfo);
    SendEvent(AdFinishedEvent, Json::Object({{"ad_type", adType},
                                             {"placement", placement},
                                             {"revenue", FormatRevenue(revenue)},
                                             {"additional_info", adInfo}}));
    _lastAdditionalInfo.insert_or_assign(adType.Dump(), adInfo);
}

void BiEvents::SendAdFreezedEvent(const Json& adType, const Json& placement, bool isRewardReceived) {
    // The entry is read and not removed, so a second freeze of the same ad type reports the same
    // information again. The lookup must build its key with Dump just as the writers do, or it
    // would find nothing.
    const auto remembered = _lastAdditionalInfo.find(adType.Dump());
    SendEvent(AdFreezedEvent,
              Json::Object({{"ad_type", adType},
                            {"placement", placement},
                            {"is_reward_received", isRewardReceived},
                            {"additional_info",
                             remembered == _lastAdditionalInfo.end() ? Json() : remembered->second}}));
}

void BiEvents::SendScreenChanged(bool manual, const Json& screenFrom, const Json& screenTo) {
    SendEvent(ScreenChangedEvent, Json::Object({{"method", manual ? "manual" : "auto"},
                                                {"screen_from", screenFrom},
                                                {"screen_to", screenTo}}));
}

// The amount goes out with the sign it was given. Income and outcome are told apart by the event
// name, and the monetization type is a parameter of income alone.
void BiEvents::SendCurrencyIncome(SourceTypes sourceType, const Json& sourceName, CurrencyTypes currency,
                                  MonetizationTypes monetizationType, int amount, int valueInCoins) {
    SendEvent(CurrencyIncomeEvent,
              Json::Object({{"source_type", BiEventsEnums::ToString(sourceType)},
                            {"source_name", sourceName},
                            {"currency", BiEventsEnums::ToString(currency)},
                            {"monetization_type", BiEventsEnums::ToString(monetizationType)},
                            {"amount", amount},
                            {"value_in_coins", valueInCoins}}));
}

void BiEvents::SendCurrencyOutcome(SourceTypes sourceType, const Json& sourceName, CurrencyTypes currency,
                                   int amount, int valueInCoins) {
    SendEvent(CurrencyOutcomeEvent, Json::Object({{"source_type", BiEventsEnums::ToString(sourceType)},
                                                  {"source_name", sourceName},
                                                  {"currency", BiEventsEnums::ToString(currency)},
                                                  {"amount", amount},
                                                  {"value_in_coins", valueInCoins}}));
}

void BiEvents::SendShopOpen(const Json& locationFrom, const Json& withElements) {
    SendEvent(ShopOpenEvent,
              Json::Object({{"location_from", locationFrom}, {"with_elements", withElements}}));
}

void BiEvents::SendIapStarted(const Json& productId, const Json& currencyCode, double currencyPrice,
                              double price, int discount, const Json& location) {
    SendEvent(IapStartedEvent,
              PurchaseParams(productId, currencyCode, currencyPrice, price, discount, location));
}

void BiEvents::SendIapPurchaseFailed(const Json& productId, const Json& currencyCode, double currencyPrice,
                                     double price, int discount, const Json& location, const Json& reason) {
    Json params = PurchaseParams(productId, currencyCode, currencyPrice, price, discount, location);
    // Added after the shared parameters, so that started and failed purchases describe the product
    // in the same way and differ by this one key.
    params["reason"] = reason;
    SendEvent(IapPurchaseFailedEvent, params);
}

// Builds its own object instead of using PurchaseParams because the order id stands between the
// product and the currency. A receipt that cannot be read does not hold the event back: it goes
// out with an empty order id.
void BiEvents::SendIapPurchaseCompleted(const Json& productId, std::string_view receipt,
                                        const Json& currencyCode, double currencyPrice, double price,
                                        int discount, const Json& location) {
    Json orderId = "";
    Json transactionId = "";
    ParseReceipt(receipt, orderId, transactionId);
    SendEvent(IapPurchaseCompletedEvent, Json::Object({{"product_id", productId},
                                                       {"order_id", orderId},
                                                       {"currency", currencyCode},
                                                       {"price_in_currency", currencyPrice},
                                                       {"price_in_usd", price},
                                                       {"discount", discount},
                                                       {"location", location}}));
}

Json BiEvents::ConcatDictionary(const Json& first, const Json& second) {
    // Two null maps give an empty object and not null, so the caller can rely on a value that is
    // there.
    if (first.IsNull() && second.IsNull()) return Json::Object();
    if (first.IsNull()) return second;
    if (second.IsNull()) return first;
    // Merging works on a copy and leaves both inputs untouched. For example, {"a":1,"b":2} with
    // {"b":3,"c":4} gives {"a":1,"b":3,"c":4}.
    Json merged = first;
    for (const auto& [key, value] : second.Members()) merged[key] = value;
    return merged;
}

void BiEvents::ParseReceipt(std::string_view receipt, Json& orderId, Json& transactionId) {
    // Cleared first, so that values left from an earlier call cannot pass for those of this
    // receipt when parsing fails.
    orderId = "";
    transactionId = "";
    try {
        // Three parses, one for each layer: the receipt, the text in its "Payload", and the text
        // in that one's "json". All of them finish before either result is assigned, so a fault in
        // a layer leaves both empty.
        const Json inner = Inner(Inner(Json::Parse(receipt), "Payload"), "json");
        // Returns a copy, because the parsed object that owns the member ends with the try block.
        const auto text = [&inner](std::string_view name) {
            const Json& member = inner.At(name);
            return member.IsString() ? member : Json();
        };
        orderId = text("orderId");
        transactionId = text("purchaseToken");
    } catch (const std::exception&) {
    }
}

std::string BiEvents::FormatRevenue(float revenue) {
    // The result is text, not a JSON number, which fixes the number of decimals and avoids
    // exponent form for tiny revenues. The float's own rounding can show: 1.1 gives "1.10000002",
    // while 0.01 gives "0.01000000".
    return fmt::format("{:.8f}", revenue);
}

}  // namespace jigsaw::inline services::collector
