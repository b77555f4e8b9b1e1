/*
 * Raises ad events on the bus of a running game and reads back the analytics events and user
 * properties that come out. Impressions, loads, shows and clicks are compared as whole texts, in
 * the order they are sent. Counts, the no-ads mark and the revenue sums are also read after a
 * restart, to see what was saved. TakeEvents hands over what was recorded since it was last asked,
 * so an expectation covers just the steps above it. Changed bindings go into installProject before
 * the game starts or restarts.
 */
#include "collections/web/provider_internet.hpp"
#include "engine/core/time_span.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "platform/reachability.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Begins with a game whose project is initialised and whose start-up events are already taken, so
// the first events a test reads are those it caused itself.
class AdsAnalyticsTest : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
        game.TakeEvents();
    }

    // Resolved anew on each call, so after a restart it gives the bus of the game that is running
    // then.
    IEventBus& Bus() { return game.Resolve<IEventBus>(); }

    // The mixed case of NetX, Main and T1 shows which reports lower their texts: ad_finished and
    // ad_loaded write netx, main and t1, while ad_revenue and ad_impression keep NetX. No creative
    // is named, which the reports write as null. The adType INTER turns up in none of them, as the
    // format comes from the event.
    static ContainerAdInfo Info(std::string placement) {
        return {.platform = ContainerAdInfo::Platform,
                .adUnitIdentifier = "unit-1",
                .adType = "INTER",
                .networkName = "NetX",
                .placement = std::move(placement),
                .revenue = 0.02,
                .currency = ContainerAdInfo::Currency,
                .containerWaterfallInfo = {.name = "Main", .testName = "T1", .latencyMillis = 120}};
    }
};

TEST_F(AdsAnalyticsTest, APaidImpressionIsReportedThreeWaysAndCountedForItsFormatAcrossARestart) {
    // Both properties are set before any ad was shown, and both are texts, the count too.
    EXPECT_EQ(game.UserProperty("no_ads"), "False");
    EXPECT_EQ(game.UserProperty("interstitials_shown"), "0");

    Bus().Raise(EventAdRevenue{KeyAdFormat::Interstitial, Info(KeyAdPlacement::InterScreenFinalAtOnce)});
    // ElementsAre fixes the order of the three reports as well as their texts. The same 0.02 is
    // called revenue in the first and value in the other two, and only the first carries the
    // placement.
    EXPECT_THAT(
        game.TakeEvents(),
        ElementsAre(
            R"(ad_finished {"ad_type":"interstitial","revenue":0.02,"additional_info":{"creative_id":null,"network":"netx","test_name":"t1","waterfall_name":"main","waterfall_latency":120},"placement":"inter_screen_final_at_once"})",
            R"(ad_revenue {"currency":"USD","ad_format":"interstitial","value":0.02,"creative_id":null,"network_name":"NetX"})",
            R"(ad_impression {"ad_platform":"mediation","currency":"USD","ad_unit_name":"unit-1","ad_format":"interstitial","ad_source":"NetX","value":0.02})"));
    EXPECT_EQ(game.UserProperty("interstitials_shown"), "1");

    // A banner's impression has no placement, and counts apart.
    Bus().Raise(EventAdRevenue{KeyAdFormat::Banner, Info(KeyAdPlacement::BannerScreenGame)});
    // The placement passed in with the banner is left out as a whole key, not written as null.
    EXPECT_THAT(
        game.TakeEvents("ad_finished"),
        ElementsAre(
            R"(ad_finished {"ad_type":"banner","revenue":0.02,"additional_info":{"creative_id":null,"network":"netx","test_name":"t1","waterfall_name":"main","waterfall_latency":120}})"));
    EXPECT_EQ(game.UserProperty("interstitials_shown"), "1");

    game.Restart();
    game.WaitProjectInitialized();
    // Resolved after the restart, so the counts below come from what the first run saved. A format
    // that was not shown counts as 0.
    const auto& statistics = game.Resolve<IServiceAdsStatistics>();
    EXPECT_EQ(statistics.GetCountAdsShown(KeyAdFormat::Interstitial), 1);
    EXPECT_EQ(statistics.GetCountAdsShown(KeyAdFormat::Banner), 1);
    EXPECT_EQ(statistics.GetCountAdsShown(KeyAdFormat::Rewarded), 0);
    EXPECT_EQ(game.UserProperty("interstitials_shown"), "1");
}

TEST_F(AdsAnalyticsTest, LoadsAreReportedExceptBannersAndFailuresOnlyOnceWhileTheNetworkIsGone) {
    // For a banner neither a load nor a failure sends anything, under any event name.
    Bus().Raise(EventAdLoaded{KeyAdFormat::Banner, Info("")});
    Bus().Raise(EventAdFailedToLoad{KeyAdFormat::Banner, {}});
    EXPECT_THAT(game.TakeEvents(), IsEmpty());

    // A load sends two events: ad_loaded with the details, and ads with the waterfall's latency
    // under a key made from the format and the outcome.
    Bus().Raise(EventAdLoaded{KeyAdFormat::Rewarded, Info("")});
    EXPECT_THAT(
        game.TakeEvents(),
        ElementsAre(
            R"(ad_loaded {"ad_type":"rewarded","additional_info":{"creative_id":null,"network":"netx","test_name":"t1","waterfall_name":"main","waterfall_latency":120},"status":"success","revenue":0.02})",
            R"(ads {"ad_waterfall_rewarded_complete":{"latency":120}})"));

    // The fields left unset here are reported as null. The mediation code goes out as the text
    // "-5", while the network code stays the number 3.
    const ContainerAdErrorInfo error{.mediationCode = -5,
                                     .mediationMessage = "No Fill",
                                     .networkCode = 3,
                                     .containerWaterfallInfo = {.latencyMillis = 40}};
    // The network is gone before the first failure, and that failure is still reported in full.
    Reachability::Set(NetworkReachability::NotReachable);
    Bus().Raise(EventAdFailedToLoad{KeyAdFormat::Interstitial, error});
    EXPECT_THAT(
        game.TakeEvents(),
        ElementsAre(
            R"(ad_loaded {"ad_type":"interstitial","additional_info":{"mediation_code":"-5","mediation_message":"no fill","network":null,"network_code":3,"network_message":null,"test_name":null,"waterfall_name":null,"waterfall_latency":40},"status":"failure"})",
            R"(ads {"ad_waterfall_interstitial_failed":{"latency":40}})"));
    // The same failure again with the network still gone: the ads event is held back this time.
    Bus().Raise(EventAdFailedToLoad{KeyAdFormat::Interstitial, error});
    EXPECT_THAT(game.TakeEvents("ads"), IsEmpty());

    // A local network counts as being online, so the next failure sends its ads event again.
    Reachability::Set(NetworkReachability::LocalNetwork);
    Bus().Raise(EventAdFailedToLoad{KeyAdFormat::Interstitial, error});
    EXPECT_THAT(game.TakeEvents("ads"),
                ElementsAre(R"(ads {"ad_waterfall_interstitial_failed":{"latency":40}})"));
}

/// The network as the start-up steps see it, counting how often they ask.
class CountedInternet final : public IProviderInternet {
public:
    bool IsReachable() override {
        ++asks;
        // Whatever is not NotReachable counts as reachable, so a local network does too.
        return Reachability::Current() != NetworkReachability::NotReachable;
    }

    int asks = 0;
};

class AdsAnalyticsAskingTheNetwork : public AdsAnalyticsTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which starts the game and so builds the container.
        // OnlyFor narrows the binding to the project's start-up steps, and the receiver of failed
        // loads is among them, or the count would stay at 0.
        game.installProject = [this](Container& project) {
            project.BindInstance<IProviderInternet>(internet).OnlyFor<IInitializableProject>();
        };
        AdsAnalyticsTest::SetUp();
    }

    CountedInternet internet;
};

TEST_F(AdsAnalyticsAskingTheNetwork, AFailedLoadAsksOnceAndRemembersThatAnswer) {
    Reachability::Set(NetworkReachability::NotReachable);
    // A banner's failure is dropped before the network is asked about, hence 0. A rewarded one
    // asks a single time, although the answer serves both to decide on the report and to be
    // remembered for the next failure.
    for (const auto& [format, asks] : {std::pair{KeyAdFormat::Banner, 0}, {KeyAdFormat::Rewarded, 1}}) {
        // Clears the questions of the start-up and of the round before.
        internet.asks = 0;
        Bus().Raise(EventAdFailedToLoad{std::string(format), {}});
        EXPECT_EQ(internet.asks, asks) << format;
    }
    // The first failure without a network is reported, and an empty error gives a latency of 0.
    EXPECT_THAT(game.TakeEvents("ads"), ElementsAre(R"(ads {"ad_waterfall_rewarded_failed":{"latency":0}})"));
}

TEST_F(AdsAnalyticsTest, AShowAndAClickReportThePlacesPlaceWithTheStepOfAPuzzlesStart) {
    ViewModelAd start(KeyAdPlacement::InterScreenGameStartFirst);
    // With this component the place becomes an object: the start placement's place is the key and
    // the step is the value. Without it the place is a plain text, as in the second event.
    start.AddComponent(ComponentViewModelAdPlacementAdditional{{}, KeyAdPlacement::Attempt3LoaderScreen});
    // The info has an empty placement, yet the report has a place: for a show it is taken from the
    // view model. A click has no view model and goes by the info's placement.
    Bus().Raise(EventAdFullscreenFinished{KeyAdFormat::Interstitial, Info(""), {}, start});
    // An interstitial in place of a rewarded ad reports the rewarded placement's place.
    Bus().Raise(EventAdFullscreenFinished{
        KeyAdFormat::Interstitial, Info(""), {}, ViewModelAd(KeyAdPlacement::InterDialogFinalReward)});
    // A placement without a known place gives null in a show, but an empty text in a click, as the
    // unknown one below does.
    Bus().Raise(EventAdFullscreenFinished{KeyAdFormat::Rewarded, Info(""), {}, ViewModelAd("elsewhere")});
    EXPECT_THAT(
        game.TakeEvents(),
        ElementsAre(
            R"(ads {"show_interstitial":{"place":{"screen_game_start_first":"attempt_3_loader_screen"},"creative_id":null,"network_name":"NetX"}})",
            R"(ads {"show_interstitial":{"place":"dialog_final_reward","creative_id":null,"network_name":"NetX"}})",
            R"(ads {"show_rewarded":{"place":null,"creative_id":null,"network_name":"NetX"}})"));

    Bus().Raise(EventAdFullscreenClicked{KeyAdFormat::Interstitial, Info(KeyAdPlacement::InterExpandGame)});
    Bus().Raise(EventAdFullscreenClicked{KeyAdFormat::Rewarded, Info("unknown")});
    // No banner has shown, so nothing tells the place of this one.
    Bus().Raise(EventAdClicked{KeyAdFormat::Banner, Info("")});
    EXPECT_THAT(
        game.TakeEvents(),
        ElementsAre(R"(ads {"click_interstitial":{"place":"dialog_game_expand_game"}})",
                    R"(ads {"click_rewarded":{"place":""}})", R"(ads {"click_banner":{"type":"network"}})"));
}

TEST_F(AdsAnalyticsTest, NoAdsFollowsTheBoughtRemovalNotTheSwitch) {
    // Ads are switched off but nothing was bought, so the property stays False.
    game.Resolve<IServiceAds>().SetAdsActive(false);
    EXPECT_EQ(game.UserProperty("no_ads"), "False");

    game.Resolve<IServiceAdsStatistics>().SetPurchasedNoAds(true);
    // The same switch as before, now after the purchase, and the property turns to True. The
    // restart below shows that the purchase is saved.
    game.Resolve<IServiceAds>().SetAdsActive(false);
    EXPECT_EQ(game.UserProperty("no_ads"), "True");
    game.Restart();
    game.WaitProjectInitialized();
    EXPECT_EQ(game.UserProperty("no_ads"), "True");
}

// The game keeps the all-time sums only. The receivers of the first day and of the session are there for a
// host that binds them, each under a key of its own.
TEST_F(AdsAnalyticsTest, RevenueIsSummedForAllTimeAndForTheFirstDayAndTheSessionWhereAHostBindsThem) {
    const std::string firstDay = "revenue_first_day";
    const std::string session = "revenue_session";
    // Gives the interstitial sum and then the banner sum. The service is resolved on each call, so
    // the lambda still works after a restart, and a key that no receiver keeps reads as zeros.
    const auto sums = [&](std::string_view key) {
        const StateAdsRevenue state = game.Resolve<IServiceAdRevenue>().GetStateAdRevenue(key);
        return std::vector<double>{state.GetRevenueCumulative(KeyAdFormat::Interstitial),
                                   state.GetRevenueCumulative(KeyAdFormat::Banner)};
    };
    // The date moves on, and the frames do not.
    const auto LaterBy = [&](TimeSpan span) { game.clock.SetUtcTicks(game.clock.UtcTicks() + span.Ticks()); };
    const auto paid = [&](std::string_view adFormat, double value) {
        game.Resolve<IServiceAdRevenue>().RaiseAdRevenue(adFormat, {.revenue = value});
    };
    paid(KeyAdFormat::Interstitial, 0.01);
    EXPECT_THAT(sums(KeyAdsCore::StateAdRevenueAllTime), ElementsAre(0.01, 0));
    EXPECT_THAT(sums(firstDay), ElementsAre(0, 0)) << "nobody keeps it";
    EXPECT_THAT(sums(session), ElementsAre(0, 0)) << "nobody keeps it";

    // Set while the first run is going, this takes effect at the restart below. The 0.01 paid
    // before it therefore reaches the all-time sum alone.
    game.installProject = [&](Container& project) {
        // Made with the container, so that the clearing at the start of the run's session is not missed.
        project.Bind<HandlerAdRevenueSession>().As<IHandlerAdRevenue>().WithArguments(session).NonLazy();
        project.Bind<HandlerAdRevenueFirstDay>().As<IHandlerAdRevenue>().WithArguments(firstDay);
    };
    game.Restart();
    game.WaitProjectInitialized();
    paid(KeyAdFormat::Interstitial, 0.01);
    LaterBy(TimeSpan::FromHours(23));
    paid(KeyAdFormat::Interstitial, 0.02);
    LaterBy(TimeSpan::FromHours(1));
    paid(KeyAdFormat::Banner, 0.04);

    using testing::DoubleNear;
    // Interstitials come to 0.01 before the restart, then 0.01 and 0.02, so 0.04 in all. Sums are
    // compared within 1e-9 because such fractions are not exact in binary, while a single payment
    // can be compared as it is.
    EXPECT_THAT(sums(KeyAdsCore::StateAdRevenueAllTime), ElementsAre(DoubleNear(0.04, 1e-9), 0.04));
    // 0.01 at the start and 0.02 after 23 hours make 0.03. The banner's 0.04 comes at 23 + 1 = 24
    // hours, when the day is already over.
    EXPECT_THAT(sums(firstDay), ElementsAre(DoubleNear(0.03, 1e-9), 0))
        << "a day after the first launch the first day's record stops";
    // The session has no such limit, so it takes the banner's 0.04 as well.
    EXPECT_THAT(sums(session), ElementsAre(DoubleNear(0.03, 1e-9), 0.04));
    EXPECT_THAT(sums("nobody's"), ElementsAre(0, 0));

    // The date is not moved back, so the first day stays closed, and its sum is read from what was
    // saved.
    game.Restart();
    game.WaitProjectInitialized();
    EXPECT_THAT(sums(session), ElementsAre(0, 0)) << "a new session starts empty";
    EXPECT_THAT(sums(firstDay), ElementsAre(DoubleNear(0.03, 1e-9), 0));
    EXPECT_THAT(sums(KeyAdsCore::StateAdRevenueAllTime), ElementsAre(DoubleNear(0.04, 1e-9), 0.04));
}

}  // namespace
}  // namespace jigsaw
