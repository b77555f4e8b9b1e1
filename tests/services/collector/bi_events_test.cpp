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
    std::function<std::string()> ActivateEventValidationFunc(bool) override { return {}; }

    std::vector<std::string> sent;
};

TEST(CollectorEvents, AShownAdStartsThenFinishesAndLendsItsInformationToAFreeze) {
    RecordingAnalytics analytics;
    BiEvents events(analytics);
    const Json info = Json::Object({{"network", "stand-in"}});
    events.SendAdFreezedEvent("rewarded", "roulette", false);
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
    events.SendCurrencyIncome(SourceTypes::DailyBonus, "calendar", static_cast<CurrencyTypes>(40),
                              MonetizationTypes::Rewarded, 50, 50);
    const std::string receipt = EventJsonConverter::ConvertDataToJSon(
        Json::Object({{"Payload", EventJsonConverter::ConvertDataToJSon(Json::Object(
                                      {{"json", R"({"orderId":"GPA.1","purchaseToken":7})"}}))}}));
    events.SendIapPurchaseCompleted("jigsaw.no_ads", receipt, "USD", 3.99, 3.99, 0, "shop");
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
    const std::pair<int, const char*> zones[] = {{180, "+03:00"},  {330, "+05:30"},  {0, "00:00"},
                                                 {-300, "-05:00"}, {-210, "-03:30"}, {30, "00:30"},
                                                 {-30, "-00:30"}};
    for (const auto& [minutes, text] : zones) EXPECT_EQ(FormatTimeZone(TimeSpan::FromMinutes(minutes)), text);
    EXPECT_EQ(OsVersionOfAndroid("Android OS 11 / API-30 (RP1A)"), "11");
    EXPECT_EQ(OsVersionOfAndroid("Android OS 11"), "");
}

}  // namespace
}  // namespace jigsaw::collector_test
