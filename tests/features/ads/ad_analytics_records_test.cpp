/*
 * Checks how ad analytics records write themselves into event parameters. A test builds a record
 * from ad details, lets its BuildEvent fill a fresh container, and reads back either the JSON or
 * the event id. Many comparisons use the dumped text, so key order, number against string and null
 * against a missing key all count.
 */
#include <gmock/gmock.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "features/ads/analytics/events_analytic_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "services/analytics/core/event_analytic.hpp"

namespace jigsaw {
namespace {

// Takes any type with a fitting BuildEvent, so the records need no common base here.
template <class Record>
Json Written(const Record& record) {
    ContainerEventParams params;
    record.BuildEvent(params);
    return params.Params();
}

ContainerAdInfo Impression(std::string placement) {
    ContainerAdInfo info;
    info.placement = std::move(placement);
    // The capitals and the non-ASCII letters show where names are lower-cased: the details turn
    // this into "meganet äö", while the show record keeps it as it is.
    info.networkName = "MegaNet ÄÖ";
    info.revenue = 0.25;
    info.currency = "USD";
    // The gap in the middle comes out as a null test_name.
    info.containerWaterfallInfo = {"Main", std::nullopt, 120};
    return info;
}

TEST(AdAnalyticsRecords, DetailsAreLowerCasedAndKeepTheirKeysWhenMissing) {
    const ContainerAdAdditionalInfo fromInfo(KeyAdFormat::Interstitial, Impression("x"));
    EXPECT_EQ(fromInfo.GetDictionary().Dump(),
              R"({"creative_id":null,"network":"meganet äö","test_name":null,"waterfall_name":"main",)"
              R"("waterfall_latency":120})");

    ContainerAdErrorInfo error;
    // The mediation code is written as the string "-5001", but the network code below as the
    // number 3.
    error.mediationCode = -5001;
    error.mediationMessage = "No FILL";
    error.networkCode = 3;
    const ContainerAdAdditionalInfo fromError(KeyAdFormat::Rewarded, error);
    EXPECT_EQ(fromError.GetDictionary().Dump(),
              R"({"mediation_code":"-5001","mediation_message":"no fill","network":null,"network_code":3,)"
              R"("network_message":null,"test_name":null,"waterfall_name":null,"waterfall_latency":0})");
}

TEST(AdAnalyticsRecords, FinishedAndLoadedWriteTheirParametersInOrder) {
    const ContainerAdInfo info = Impression(KeyAdPlacement::InterScreenFinalAtOnce);
    const ContainerAdAdditionalInfo details(KeyAdFormat::Interstitial, info);
    EXPECT_EQ(Written(EventAnalyticAdFinished{info, details, KeyAdFormat::Interstitial})["placement"].Dump(),
              R"("inter_screen_final_at_once")")
        << "the raw placement, not its place";
    // The banner form has no placement key, which the interstitial form does have, so the whole
    // text is compared.
    const Json banner = Written(EventAnalyticAdFinished{info, details, KeyAdFormat::Banner});
    EXPECT_EQ(banner.Dump(), R"({"ad_type":"banner","revenue":0.25,"additional_info":)" +
                                 details.GetDictionary().Dump() + "}");

    const Json failed = Written(EventAnalyticAdLoaded{KeyAdFormat::Rewarded, details, 3, false});
    EXPECT_EQ(failed.At("status").Dump(), R"("failure")");
    // Find gives null for a missing key. This tells a revenue left out, as after a failure, from
    // one written as 0.
    EXPECT_EQ(failed.Find("revenue"), nullptr);
    const Json loaded = Written(EventAnalyticAdLoaded{KeyAdFormat::Rewarded, details, 0, true});
    EXPECT_EQ(loaded.At("status").Dump(), R"("success")");
    EXPECT_NE(loaded.Find("revenue"), nullptr) << "even at 0";
}

TEST(AdAnalyticsRecords, ShowsAndClicksReportThePlaceAndBannerClicksOnlyAKnownPlacement) {
    // The ad info carries "x" while the view model carries the placement under test, so the place
    // written must come from the view model.
    const auto show = [](std::string placement) {
        EventAdFullscreenFinished finished{
            KeyAdFormat::Rewarded, Impression("x"), {}, ViewModelAd(placement)};
        return Written(EventAnalyticAdFullscreenShow(finished));
    };
    EXPECT_EQ(
        show(KeyAdPlacement::RewardedDialogFinalReward).Dump(),
        R"({"show_rewarded":{"place":"dialog_final_reward","creative_id":null,"network_name":"MegaNet ÄÖ"}})");
    EXPECT_EQ(show("unknown")["show_rewarded"]["place"].Dump(), "null");

    const EventAdFullscreenClicked clicked{KeyAdFormat::Interstitial, Impression("unknown"), std::nullopt};
    EXPECT_EQ(Written(EventAnalyticAdFullscreenClick(clicked)).Dump(),
              R"({"click_interstitial":{"place":""}})");

    // Without a placement the place key is left out; with one that has no known place the key
    // stays.
    EXPECT_EQ(Written(EventAnalyticAdBannerClick(std::string(), "network")).Dump(),
              R"({"click_banner":{"type":"network"}})");
    EXPECT_EQ(Written(EventAnalyticAdBannerClick(std::string("elsewhere"), "network")).Dump(),
              R"({"click_banner":{"place":"","type":"network"}})");
    // The key is put together from the format and the outcome, here false for failed.
    EXPECT_EQ(Written(EventAnalyticAdWaterfall(KeyAdFormat::Interstitial, false, 40)).Dump(),
              R"({"ad_waterfall_interstitial_failed":{"latency":40}})");
    EXPECT_EQ(HelperMapPlacementToPlace::FullScreenGetValueOrDefault(KeyAdPlacement::InterExpandGame, {}),
              "dialog_game_expand_game");
}

template <class Record>
std::string IdWritten(const Record& record) {
    ContainerEventParams params;
    record.BuildEvent(params);
    // Makes a string of its own, since the container that holds the id ends with this function.
    return std::string(params.EventId());
}

TEST(AdAnalyticsRecords, RecordsWithAnIdOfTheirOwnWriteItAndTheOthersLeaveItToTheService) {
    const ContainerAdInfo info = Impression(KeyAdPlacement::RewardedDialogFinalReward);
    const ContainerAdAdditionalInfo details(KeyAdFormat::Rewarded, info);
    const EventAdFullscreenFinished finished{KeyAdFormat::Rewarded, info, {}, ViewModelAd(info.placement)};
    const EventAdFullscreenClicked clicked{KeyAdFormat::Rewarded, info, std::nullopt};
    // The four records under "ads" share one id and are told apart by the key in their parameters,
    // such as show_rewarded or click_banner.
    const std::pair<std::string, std::string> cases[] = {
        {IdWritten(EventAnalyticAdRevenue{info, KeyAdFormat::Rewarded}), "ad_revenue"},
        {IdWritten(EventAnalyticAdImpression{EventAdRevenue{KeyAdFormat::Banner, info}}), "ad_impression"},
        {IdWritten(EventAnalyticAdWaterfall(KeyAdFormat::Banner, true, 1)), "ads"},
        {IdWritten(EventAnalyticAdFullscreenShow(finished)), "ads"},
        {IdWritten(EventAnalyticAdFullscreenClick(clicked)), "ads"},
        {IdWritten(EventAnalyticAdBannerClick(std::string("x"), "network")), "ads"},
        {IdWritten(EventAnalyticAdFinished{info, details, KeyAdFormat::Rewarded}), ""},
        {IdWritten(EventAnalyticAdLoaded{KeyAdFormat::Rewarded, details, 0, true}), ""},
    };
    // The ids alone would not tell which record failed, so the row is printed, counted from 0.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "row " << i;
}

}  // namespace
}  // namespace jigsaw
