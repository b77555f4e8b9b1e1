/*
 * Checks the texts that the senders of BiEvents produce. RecordingAnalytics takes the client's
 * place: a sender builds its data and calls SendEvent, which stores the event's name and JSON as
 * one string. The expected strings are compared whole, so key order, number format and the choice
 * between null and an empty text are all held fixed. A BiEvents object remembers ad information
 * between calls, so the order of calls within a test matters.
 */
#include "services/collector/bi_events.hpp"

#include "collector_test.hpp"
#include "services/collector/bi_analytics.hpp"
#include "services/collector/properties.hpp"
#include "services/collector/system_properties.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;

/// Keeps what the senders hand over, as text.
class RecordingAnalytics final : public IBiAnalytics {
public:
    // Null is enough, as the tests build BiEvents themselves around this object.
    BiEvents* Events() override { return nullptr; }
    IBiAnalytics& Init(std::vector<IProperty*>, std::string) override { return *this; }
    IBiAnalytics& SetConfig(std::string_view) override { return *this; }
    IBiAnalytics& SetAppMetricsId(std::string) override { return *this; }
    IBiAnalytics& SetIsTest(bool) override { return *this; }
    IBiAnalytics& SetAbTestGroup(std::string_view) override { return *this; }
    IBiAnalytics& SetLogFunc(IInternalLogger::FuncLog) override { return *this; }
    IBiAnalytics& SetExceptionFunc(IInternalLogger::FuncLogException) override { return *this; }
    void SendEvent(std::string_view eventName, const Json& eventData) override {
        sent.push_back(std::string(eventName) + " " + EventJsonConverter::ConvertDataToJSon(eventData));
    }
    // The returned function is empty; calling it would throw std::bad_function_call.
    std::function<std::string()> ActivateEventValidationFunc(bool) override { return {}; }

    std::vector<std::string> sent;
};

TEST(CollectorEvents, AShownAdStartsThenFinishesAndLendsItsInformationToAFreeze) {
    RecordingAnalytics analytics;
    BiEvents events(analytics);
    const Json info = Json::Object({{"network", "stand-in"}});
    // No ad information has been given yet, so this freeze carries null. After the next call the
    // same sender carries that call's info.
    events.SendAdFreezedEvent("rewarded", "roulette", false);
    // Success gives two events, ad_started and then ad_finished, with the revenue as text of eight
    // decimals: 0.00125f becomes "0.00125000". The failed call below gives ad_started alone,
    // carrying the error object in place of info.
    events.SendAdFinishedEvent("rewarded", "roulette", true, 0.00125f, info, nullptr);
    events.SendAdFreezedEvent("rewarded", "roulette", true);
    events.SendAdFinishedEvent("interstitial", "level_end", false, 0, info,
                               Json::Object({{"network", "none"}, {"code", 3}}));
    EXPECT_THAT(
        analytics.sent,
        ElementsAre(
            R"(ad_freezed {"ad_type":"rewarded","placement":"roulette","is_reward_received":false,"additional_info":null})",
            R"(ad_started {"ad_type":"rewarded","placement":"roulette","status":"success","additional_info":{"network":"stand-in"}})",
            R"(ad_finished {"ad_type":"rewarded","placement":"roulette","revenue":"0.00125000","additional_info":{"network":"stand-in"}})",
            R"(ad_freezed {"ad_type":"rewarded","placement":"roulette","is_reward_received":true,"additional_info":{"network":"stand-in"}})",
            R"(ad_started {"ad_type":"interstitial","placement":"level_end","status":"failed","additional_info":{"network":"none","code":3}})"));
}

TEST(CollectorEvents, CurrencyAndPurchasesCarryTheirTextsAndTheOrderIdOfTheReceipt) {
    RecordingAnalytics analytics;
    BiEvents events(analytics);
    // The value 40 is written as its number in text form, while a named currency such as Coins is
    // written "coins".
    events.SendCurrencyIncome(SourceTypes::DailyBonus, "calendar", static_cast<CurrencyTypes>(40),
                              MonetizationTypes::Rewarded, 50, 50);
    // A receipt is JSON nested as text: the outer Payload is a string of JSON, whose json member
    // is again a string of JSON with the order id. Each level has to be encoded on its own, or the
    // order id is not found. The numeric purchaseToken does not keep the order id from being read.
    const std::string receipt = EventJsonConverter::ConvertDataToJSon(
        Json::Object({{"Payload", EventJsonConverter::ConvertDataToJSon(Json::Object(
                                      {{"json", R"({"orderId":"GPA.1","purchaseToken":7})"}}))}}));
    events.SendIapPurchaseCompleted("jigsaw.no_ads", receipt, "USD", 3.99, 3.99, 0, "shop");
    // A receipt that cannot be parsed still sends the event, with an empty order_id.
    events.SendIapPurchaseCompleted("jigsaw.no_ads", "not a receipt", "USD", 3.99, 3.99, 0, "shop");
    events.SendIapPurchaseFailed("jigsaw.coins_1", "EUR", 1.09, 0.99, 10, "shop", "cancelled");
    EXPECT_THAT(
        analytics.sent,
        ElementsAre(
            R"(currency_income {"source_type":"daily_bonus","source_name":"calendar","currency":"40","monetization_type":"rewarded","amount":50,"value_in_coins":50})",
            R"(iap_purchase_completed {"product_id":"jigsaw.no_ads","order_id":"GPA.1","currency":"USD","price_in_currency":3.99,"price_in_usd":3.99,"discount":0,"location":"shop"})",
            R"(iap_purchase_completed {"product_id":"jigsaw.no_ads","order_id":"","currency":"USD","price_in_currency":3.99,"price_in_usd":3.99,"discount":0,"location":"shop"})",
            R"(iap_purchase_failed {"product_id":"jigsaw.coins_1","currency":"EUR","price_in_currency":1.09,"price_in_usd":0.99,"discount":10,"location":"shop","reason":"cancelled"})"));
}

TEST(CollectorDevice, TheTimeZoneAndTheSystemVersionAreWrittenAsTheCollectorReadsThem) {
    // A plus comes only with one whole hour or more, so 330 gives +05:30 but 30 gives 00:30, while
    // a minus is kept even for -30.
    const std::pair<int, const char*> zones[] = {{180, "+03:00"},  {330, "+05:30"},  {0, "00:00"},
                                                 {-300, "-05:00"}, {-210, "-03:30"}, {30, "00:30"},
                                                 {-30, "-00:30"}};
    for (const auto& [minutes, text] : zones) EXPECT_EQ(FormatTimeZone(TimeSpan::FromMinutes(minutes)), text);
    EXPECT_EQ(OsVersionOfAndroid("Android OS 11 / API-30 (RP1A)"), "11");
    // Without the API part after the version nothing is recognised, and the result is empty.
    EXPECT_EQ(OsVersionOfAndroid("Android OS 11"), "");
}

TEST(CollectorEvents, TheOtherSendersKeepTheirKeysInOrderAndALoadLendsItsInformationToAFreeze) {
    RecordingAnalytics analytics;
    BiEvents events(analytics);
    const Json info = Json::Object({{"network", "stand-in"}});
    events.SendAdAvailable("banner", "game", "ready");
    // A load is enough to set the information that a freeze carries; no ad has finished here.
    events.SendAdLoadedEvent("interstitial", "loaded", 0.5f, info);
    events.SendAdFreezedEvent("interstitial", "level_end", false);
    events.SendScreenChanged(true, "main", "shop");
    // The flag chooses between manual and auto, and a null origin is written as JSON null rather
    // than left out.
    events.SendScreenChanged(false, nullptr, "game");
    events.SendCurrencyOutcome(SourceTypes::Shop, "puzzle", CurrencyTypes::Coins, 100, 100);
    events.SendShopOpen("main", true);
    events.SendIapStarted("jigsaw.coins_1", "EUR", 1.09, 0.99, 10, "shop");
    EXPECT_THAT(
        analytics.sent,
        ElementsAre(
            R"(ad_available {"ad_type":"banner","placement":"game","status":"ready"})",
            R"(ad_loaded {"ad_type":"interstitial","status":"loaded","revenue":"0.50000000","additional_info":{"network":"stand-in"}})",
            R"(ad_freezed {"ad_type":"interstitial","placement":"level_end","is_reward_received":false,"additional_info":{"network":"stand-in"}})",
            R"(screen_changed {"method":"manual","screen_from":"main","screen_to":"shop"})",
            R"(screen_changed {"method":"auto","screen_from":null,"screen_to":"game"})",
            R"(currency_outcome {"source_type":"shop","source_name":"puzzle","currency":"coins","amount":100,"value_in_coins":100})",
            R"(shop_opened {"location_from":"main","with_elements":true})",
            R"(iap_started {"product_id":"jigsaw.coins_1","currency":"EUR","price_in_currency":1.09,"price_in_usd":0.99,"discount":10,"location":"shop"})"));
}

TEST(CollectorEvents, ConcatenatedMapsKeepTheFirstsOrderAndTheSecondWinsAKey) {
    const Json first = Json::Object({{"a", 1}, {"b", 2}});
    const Json second = Json::Object({{"b", 3}, {"c", 4}});
    const auto text = [](const Json& json) { return EventJsonConverter::ConvertDataToJSon(json); };
    // The shared key b takes 3 from the second map but stays at its place in the first. A null map
    // counts as empty, so two nulls give {} and not null.
    EXPECT_EQ(text(BiEvents::ConcatDictionary(first, second)), R"({"a":1,"b":3,"c":4})");
    EXPECT_EQ(text(BiEvents::ConcatDictionary(first, nullptr)), R"({"a":1,"b":2})");
    EXPECT_EQ(text(BiEvents::ConcatDictionary(nullptr, second)), R"({"b":3,"c":4})");
    EXPECT_EQ(text(BiEvents::ConcatDictionary(nullptr, nullptr)), "{}");

    // The transaction id follows the order id; a member that is no text is missing.
    const auto receipt = [&](std::string_view inner) {
        return text(Json::Object({{"Payload", text(Json::Object({{"json", std::string(inner)}}))}}));
    };
    Json orderId, transactionId;
    BiEvents::ParseReceipt(receipt(R"({"orderId":"GPA.1","purchaseToken":"tok"})"), orderId, transactionId);
    EXPECT_EQ(text(orderId), R"("GPA.1")");
    EXPECT_EQ(text(transactionId), R"("tok")");
    // The same two variables are used again: orderId still holds "GPA.1" from the first call, so
    // the null below shows that it is overwritten when the member is a number.
    BiEvents::ParseReceipt(receipt(R"({"orderId":5,"purchaseToken":"tok"})"), orderId, transactionId);
    EXPECT_EQ(text(orderId), "null");
    EXPECT_EQ(text(transactionId), R"("tok")");
}

}  // namespace
}  // namespace jigsaw::collector_test
