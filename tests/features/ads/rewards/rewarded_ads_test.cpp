#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/reflect/assets.hpp"
#include "engine/task/task.hpp"
#include "engine/task/workers.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "platform/ad_mediation.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Builds the text of the remote ad settings. The arguments come in another order than the text:
// the cooldown is first here but second there. AdSettings(60, 3, 30) asks for three completed
// puzzles, a cooldown of 60 seconds and a success after 30. The map of placements stays empty, so
// no placement is switched off by it.
std::string AdSettings(int cooldownSec, int needPuzzles, int successAfterSec) {
    return "{user_segment: '', extra_params: {}, map_placements_active: {}, interstitial_settings: "
           "{need_puzzles_complete: " +
           std::to_string(needPuzzles) + ", cooldown_sec: " + std::to_string(cooldownSec) +
           "}, banner_settings: {}, rewarded_settings: {success_after_sec: " +
           std::to_string(successAfterSec) + "}}";
}

/// The real game over the mediation's stand-in, whose ads load in half a second and pay after 10 s on view.
class Ads : public GameTest {
protected:
    // Set in the constructor, so the timings are there before a test body starts the game; a test
    // may add further ad settings on top before its own start.
    Ads() { game.AddSettings("ads: {loadSec: 0.5, rewardAfterSec: 10}"); }

    // Returns only when the project is initialized, so a test may resolve services right after it.
    // Anything else that the first run must see has to be set before this call.
    void StartWith(const std::string& settings) {
        game.SetRemote("vq_ad_settings", settings);
        game.Start();
        game.WaitProjectInitialized();
    }

    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }
    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    // Resolves the command anew at each poll, so no reference from before a restart is kept.
    // Readiness covers more than a loaded ad: the cooldown, the puzzle count and the switch of the
    // placement can hold it back too.
    void WaitReady(const char* format, const char* placement) {
        game.WaitUntil([&] { return game.Resolve<ICommandShowAdFullscreen>().IsAdReady(format, placement); });
    }

    Task<bool> ClaimFinalReward(int coins) {
        WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward);
        Task<bool> claim = game.Resolve<ICommandShowRewardedAdFullScreen>().Invoke(
            ViewModelAd(KeyAdPlacement::RewardedDialogFinalReward),
            {{KeyCurrency::KeyCoins,
              coins,
              {KeyOptionsWalletChange::CurrencyTypeCoins,
               KeyOptionsWalletChange::PlaceDialogFinalRewardAds}}},
            true);
        game.WaitUntil([&] { return Sdk().Showing(); });
        return claim;
    }

    // The close button is a widget of the game's screen, so it must be visible before the tap. The
    // last wait makes sure that the SDK has really ended the ad when this returns, though the game
    // may need more frames to tell of it.
    void CloseAd() {
        game.WaitVisible("button_ad_close");
        game.Frames(2);
        game.Tap("button_ad_close");
        game.WaitUntil([&] { return !Sdk().Showing(); });
    }

    // Compares whole entries, so the text must hold the format and the ad unit as well: "load
    // rewarded" alone would count nothing.
    int Count(const std::string& call) { return static_cast<int>(std::ranges::count(Sdk().Calls(), call)); }

    // The tests register each of their bus handlers under this owner.
    Owner listener;
};

TEST_F(Ads, TheSdkGetsTheUserAndTheParametersBeforeItStartsThenOneLoadForEachFormat) {
    game.SetRemote("vq_ad_keywords", "puzzles");
    // A remote ad unit wins over the configured one, which the rewarded ad keeps.
    game.SetRemote("vq_ad_unit_interstitial", "remote_interstitial");
    StartWith("{extra_params: {segment: b, test: 'no'}}");
    // The rewarded load is the last call of the expected sequence, so once it is recorded the
    // earlier ones are there to be read.
    game.WaitUntil([&] { return Count("load rewarded jigsaw_rewarded") == 1; });
    const std::vector<std::string>& calls = Sdk().Calls();
    // Guards the reads below: index 0 and then the six entries from 1 to 6, as the end of the
    // range is left out.
    ASSERT_GE(calls.size(), 7u);
    EXPECT_THAT(calls[0], testing::StartsWith("user "));
    // The parentheses matter: they copy the range into a vector of strings, where braces would
    // make a vector of two iterators.
    EXPECT_THAT(std::vector(calls.begin() + 1, calls.begin() + 7),
                ElementsAre("extra segment=b", "extra test=no", "extra keywords=puzzles", "initialize",
                            "load interstitial remote_interstitial", "load rewarded jigsaw_rewarded"));

    // The banner's pre-bid goes to the mediation's own auction for the main banner, even when nobody bid.
    EXPECT_THAT(game.Resolve<AdBiddingStandIn>().Requests(), ElementsAre("320x50 jigsaw_banner_slot"));
    // The answer of the auction comes later than its request, so the banner load that carries it
    // is waited for.
    game.WaitUntil([&] { return Count("banner jigsaw_banner local bidding_error=no bid") == 1; });
}

// The placements that the buttons are told about are those of the availability asset that the game installs
// the ads with.
TEST_F(Ads, ThePollTellsOfThePlacementsOfTheAvailabilityAssetOnceTheirAdsLoad) {
    // With no cooldown and no puzzles needed, neither of those two rules keeps an interstitial
    // placement from becoming ready.
    StartWith(AdSettings(0, 0, 30));
    std::vector<std::string> listed;
    for (const ConfigAdAvailability& entry :
         Assets::Load<ContainerConfigAdAvailability>("config/ads_availability")->placementsCheckAvailability)
        listed.push_back(entry.Placement());
    // A set, because a placement may be reported ready more than once and must still count once
    // when the size is compared with the list. A later report of not ready takes nothing out.
    std::set<std::string> ready;
    game.Resolve<IEventBus>().Register<EventAdAvailabilityChanged>(
        {&listener, [&](const EventAdAvailabilityChanged& event) {
             if (event.Result.Status) ready.insert(event.Placement);
         }});

    game.WaitUntil([&] { return ready.size() == listed.size(); }, "every listed placement ready");
    // The wait ends as soon as the sizes match. Two more seconds give a placement outside the list
    // the time to be reported and so to fail the comparison.
    game.Seconds(2);
    EXPECT_THAT(ready, testing::UnorderedElementsAreArray(listed));
}

TEST_F(Ads, TheSwitchesStartOnAndKeepTheBoughtRemovalApartFromTheTestersForceAcrossARestart) {
    StartWith(AdSettings(60, 0, 30));
    IServiceAds& ads = game.Resolve<IServiceAds>();
    EXPECT_TRUE(ads.AdsActive());
    EXPECT_FALSE(ads.AdsActiveForce());
    EXPECT_FALSE(ads.AdsImmediate());

    std::vector<bool> told;
    game.Resolve<IEventBus>().Register<EventAdEnabledChanged>(
        {&listener, [&](const EventAdEnabledChanged& event) { told.push_back(event.value); }});
    // The second call repeats the first on purpose. Three sets of the two switches give false,
    // false, true on the bus, and the set of the immediate switch after them adds nothing.
    ads.SetAdsActive(false);
    ads.SetAdsActive(false);
    EXPECT_FALSE(ads.AdsActive());
    ads.SetAdsActiveForce(true);
    EXPECT_TRUE(ads.AdsActive()) << "forced on over the bought removal";
    ads.SetAdsImmediate(true);
    EXPECT_THAT(told, ElementsAre(false, false, true)) << "each set of the two is told, even to what it was";

    game.Restart();
    game.WaitProjectInitialized();
    // Resolved again after the restart; the reference taken before it is not used any more.
    IServiceAds& again = game.Resolve<IServiceAds>();
    EXPECT_TRUE(again.AdsActiveForce());
    EXPECT_TRUE(again.AdsImmediate());
    // Taking the force away uncovers the removal saved beneath it, so ads go off. Switching them
    // on by the first switch then leaves the force off, which shows that the two values are stored
    // apart.
    again.SetAdsActiveForce(false);
    EXPECT_FALSE(again.AdsActive()) << "the removal was kept under the force";
    again.SetAdsActive(true);
    EXPECT_TRUE(again.AdsActive());
    EXPECT_FALSE(again.AdsActiveForce());
}

TEST_F(Ads, TheGameReachesHomeWhenTheSdkNeverStarts) {
    // An SDK that stalls at its start must not hold up the loading of the game.
    game.AddSettings("ads: {start: Stall}");
    StartWith(AdSettings(60, 0, 30));
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Six times the half second that a load takes, so an ad that had been asked for would be ready
    // by now. The call list then shows that no load was even requested.
    game.Seconds(3);
    EXPECT_FALSE(game.Resolve<ICommandShowAdFullscreen>().IsAdReady(
        KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward));
    EXPECT_THAT(Sdk().Calls(), testing::Not(Contains(testing::StartsWith("load"))));
}

// Takes two claims in one run: the first is watched for 11 seconds, past the 10 that earn the
// reward, the second is closed after 5. Both count as finished ads, but only the first changes the
// balance.
TEST_F(Ads, ARewardedAdPaysForItsRewardButNotForAnEarlyClose) {
    StartWith(AdSettings(60, 0, 30));
    int finished = 0;
    game.Resolve<IEventBus>().Register<EventAdFullscreenFinished>(
        {&listener, [&](const EventAdFullscreenFinished&) { ++finished; }});
    const int before = Coins();

    Task<bool> watched = ClaimFinalReward(30);
    game.Seconds(11);
    CloseAd();
    EXPECT_TRUE(game.Await(watched));
    EXPECT_EQ(Coins(), before + 30);
    // The finish event and the next load may come after the claim has been answered, so they get a
    // second to arrive.
    game.Seconds(1);
    EXPECT_EQ(finished, 1);
    // One load from the start of the game and one that replaces the ad just shown.
    EXPECT_EQ(Count("load rewarded jigsaw_rewarded"), 2);

    Task<bool> closed = ClaimFinalReward(30);
    game.Seconds(5);
    CloseAd();
    EXPECT_FALSE(game.Await(closed));
    EXPECT_EQ(Coins(), before + 30);
    // A claim that ends without its reward is answered to the player by the snackbar.
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    EXPECT_EQ(finished, 2);

    // Each impression was paid for, and the sums are kept.
    game.Restart();
    game.WaitProjectInitialized();
    // The sum covers both shows, the one closed early included, and is read after a restart, so it
    // comes from the saved state. It is a floating-point sum, hence the small tolerance.
    EXPECT_NEAR(game.Resolve<IServiceAdRevenue>()
                    .GetStateAdRevenue(KeyAdsCore::StateAdRevenueAllTime)
                    .GetRevenueCumulative(KeyAdFormat::Rewarded),
                0.02, 1e-9);
}

// Minimizing the game while an ad is up must not add a pause of its own. The player's pause and
// resume are recorded only to prove that they stay away: the exact list at the end would fail on
// either.
TEST_F(Ads, AFullScreenAdPausesTheGameOnceAndReportsItsEndAfterTheResume) {
    StartWith(AdSettings(60, 0, 30));
    std::vector<std::string> seen;
    IEventBus& bus = game.Resolve<IEventBus>();
    bus.Register<EventAppPauseAd>(
        {&listener, [&](const EventAppPauseAd& e) { seen.push_back(e.State ? "ad pause" : "ad resume"); }});
    bus.Register<EventAppPausePlayer>(
        {&listener, [&](const EventAppPausePlayer& e) { seen.push_back(e.State ? "pause" : "resume"); }});
    bus.Register<EventAdFullscreenFinished>(
        {&listener, [&](const EventAdFullscreenFinished& e) { seen.push_back("finished " + e.adFormat); }});

    Task<bool> claim = ClaimFinalReward(30);
    // The ad is given two frames on view before the game goes to the background, so that the pause
    // for the ad comes first.
    game.Frames(2);
    game.SetMinimized(true);
    game.Seconds(11);
    game.SetMinimized(false);
    CloseAd();
    EXPECT_TRUE(game.Await(claim));
    // The finish event may follow the answer of the claim by some frames, and the exact list needs
    // it.
    game.Frames(3);
    EXPECT_THAT(seen, ElementsAre("ad pause", "ad resume", "finished rewarded"));
}

TEST_F(Ads, AGameKilledDuringARewardedAdPaysOnceAtALaterStart) {
    StartWith(AdSettings(60, 0, 30));
    const int before = Coins();
    // Nobody waits for this claim, as the game that would answer it is killed while the ad is on
    // view.
    ClaimFinalReward(30).Forget();
    game.Seconds(10);
    game.Kill();

    // With the 10 seconds on view this makes 130 since the show began, far over the
    // success_after_sec of 30, and the next start pays the claim.
    game.clock.Advance(120);
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(Coins(), before + 30);
    // A second start without a new ad shows that the payment was settled for good: the balance
    // stays at 30 more and does not become 60 more.
    game.Restart();
    game.WaitProjectInitialized();
    EXPECT_EQ(Coins(), before + 30);
}

// The settings ask for three completed puzzles and the test completes none, so an interstitial
// judged by its own rules would be held back here.
TEST_F(Ads, WithRewardedVideoOffAnInterstitialServesTheClaimAndPaysWhenClosed) {
    game.SetRemote("vq_rewarded_video_enabled", "false");
    StartWith(AdSettings(60, 3, 30));
    const int before = Coins();
    // Judged as the rewarded request that it serves: the puzzle count holds no rewarded ad back.
    WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward);
    Task<bool> watched = game.Resolve<ICommandShowRewardedAdFullScreen>().Invoke(
        ViewModelAd(KeyAdPlacement::RewardedDialogFinalReward),
        {{KeyCurrency::KeyCoins,
          30,
          {KeyOptionsWalletChange::CurrencyTypeCoins, KeyOptionsWalletChange::PlaceDialogFinalRewardAds}}},
        true);
    game.WaitUntil([&] { return Sdk().Showing(); });
    // The call names the interstitial's own placement, though the claim was made for the rewarded
    // one.
    EXPECT_THAT(Sdk().Calls(), Contains("show interstitial jigsaw_interstitial inter_dialog_final_reward"));
    // Closed without waiting out the 10 seconds of a rewarded ad: for an interstitial the close
    // itself earns the reward.
    CloseAd();
    EXPECT_TRUE(game.Await(watched));
    EXPECT_EQ(Coins(), before + 30);
}

// A rewarded placement that no rewarded ad may serve falls to its interstitial, which is still judged as a
// rewarded request; a placement without an interstitial of its own keeps its text, and so its switch.
TEST_F(Ads, ARewardedRequestThatNoRewardedAdServesFallsToTheInterstitialOfItsPlacement) {
    StartWith(
        "{map_placements_active: {rewarded_dialog_final_reward: false, rewarded_dialog_puzzle_buying: "
        "false}, interstitial_settings: {need_puzzles_complete: 5}}");
    // The two waits cover both loads: the first placement needs the rewarded ad, the second is
    // switched off and so needs the interstitial.
    WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedScreenShopCoins);
    WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward);
    struct Case {
        const char* placement;
        const char* shownFormat;
        const char* shownPlacement;
        bool ready;
    };
    // Checks the choice alone, without showing an ad. Whatever format is shown, the logical one
    // must stay rewarded, as the rules are applied by it; so the five puzzles asked for hold no
    // row back.
    const auto expect = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const ModelAdFullScreen model =
                game.Resolve<IProviderModelAdFullScreen>().GetReadyAd(KeyAdFormat::Rewarded, c.placement);
            EXPECT_EQ(model.AdFormat, c.shownFormat) << c.placement;
            EXPECT_EQ(model.Placement, c.shownPlacement) << c.placement;
            EXPECT_EQ(model.Ready.Status, c.ready) << c.placement;
            EXPECT_EQ(model.AdFormatLogical, KeyAdFormat::Rewarded) << c.placement;
        }
    };
    // The first placement has its rewarded ad. The second is switched off and moves to its
    // interstitial, whose placement has a switch of its own. The third has no interstitial
    // placement to move to, keeps its text and with it the switch that is off, so it is not ready.
    expect({
        {"rewarded_screen_shop_coins", "rewarded", "rewarded_screen_shop_coins", true},
        {"rewarded_dialog_final_reward", "interstitial", "inter_dialog_final_reward", true},
        {"rewarded_dialog_puzzle_buying", "interstitial", "rewarded_dialog_puzzle_buying", false},
    });

    // The switches from the first start still hold after the restart. Now even the shop placement
    // moves to an interstitial, while the puzzle buying placement stays blocked.
    game.SetRemote("vq_rewarded_video_enabled", "false");
    game.Restart();
    game.WaitProjectInitialized();
    WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedScreenShopCoins);
    expect({
        {"rewarded_screen_shop_coins", "interstitial", "inter_screen_shop_coins", true},
        {"rewarded_dialog_free_coins", "interstitial", "inter_dialog_free_coins", true},
        {"rewarded_dialog_puzzle_buying", "interstitial", "rewarded_dialog_puzzle_buying", false},
    });
}

// The cooldown of 60 seconds runs from the moment the ad starts, not from its close, so the 20
// seconds on view count towards it.
TEST_F(Ads, InterstitialsWaitForEnoughPuzzlesAndForTheirCooldownFromTheLastStart) {
    StartWith(AdSettings(60, 0, 30));
    auto& command = game.Resolve<ICommandShowAdFullscreen>();
    const auto show = [&] {
        return command.ShowAd(KeyAdFormat::Interstitial,
                              ViewModelAd(KeyAdPlacement::InterScreenGameStartFirst));
    };
    WaitReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst);
    Task<ResultShowAdFullscreen> first = show();
    game.WaitUntil([&] { return Sdk().Showing(); });
    game.Seconds(20);
    CloseAd();
    EXPECT_TRUE(game.Await(first).IsResultSuccess());

    // With the 20 seconds on view this comes to 59.8 of the 60 seconds, just too early. The 0.2
    // below reach the limit.
    game.Seconds(39.9 - 0.1);
    EXPECT_FALSE(command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));
    // A show that is refused still completes, with no result in it, so a caller does not hang on
    // it.
    EXPECT_EQ(game.Await(show()).Result, std::nullopt);
    game.Seconds(0.2);
    EXPECT_TRUE(command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));

    // A new run forgets the cooldown of the last one.
    Task<ResultShowAdFullscreen> second = show();
    game.WaitUntil([&] { return Sdk().Showing(); });
    CloseAd();
    EXPECT_TRUE(game.Await(second).IsResultSuccess());
    EXPECT_FALSE(command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));
    game.Restart();
    game.WaitProjectInitialized();
    // The limit of 30 is half the cooldown, so an ad that still waited for the last run's cooldown
    // could not be ready in time.
    game.WaitUntil(
        [&] {
            return game.Resolve<ICommandShowAdFullscreen>().IsAdReady(
                KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst);
        },
        "an interstitial within the last run's cooldown", 30);

    game.SetRemote("vq_ad_settings", AdSettings(60, 3, 30));
    game.Restart();
    game.WaitProjectInitialized();
    // Rewarded ads know no puzzle count.
    WaitReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward);
    // Looked at only after the rewarded ad is ready, so the game has had time to load its ads and
    // the missing puzzles are what holds this one back.
    EXPECT_FALSE(game.Resolve<ICommandShowAdFullscreen>().IsAdReady(
        KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));
}

// The interstitial on coming back counts the time away from the saved pause in the device's local time, here
// two hours off universal time; the other placements know no such rule.
TEST_F(Ads, TheInterstitialOnComingBackWaitsForTheTimeAwayAndNoOtherDoes) {
    // A pause saved in one kind of time and compared in the other would be 7200 seconds off, far
    // more than the 120 of the rule, so a mix of the two would show in the checks below.
    game.clock.SetUtcOffsetTicks(2 * 3600 * TimeSpan::TicksPerSecond);
    StartWith("{interstitial_settings: {need_puzzles_complete: 0, delay_after_expand_game_sec: 120}}");
    auto& command = game.Resolve<ICommandShowAdFullscreen>();
    const auto ready = [&](const char* placement) {
        return command.IsAdReady(KeyAdFormat::Interstitial, placement);
    };
    // Another interstitial placement is ready first, so an ad is loaded and only the time away can
    // hold back the one under test.
    WaitReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenFinalAtOnce);

    game.SetMinimized(true);
    game.Seconds(90);
    game.SetMinimized(false);
    EXPECT_FALSE(ready(KeyAdPlacement::InterExpandGame));
    // The placement is not ready yet but worth waiting for, which a caller can tell from this
    // answer.
    EXPECT_TRUE(
        command.ShouldWaitPlacementToBeReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterExpandGame));
    EXPECT_TRUE(ready(KeyAdPlacement::InterScreenFinalAtOnce));
    // The time is counted from the saved pause and goes on after the return: 90 seconds away and
    // 30 back in the game make the 120.
    game.Seconds(30);
    EXPECT_TRUE(ready(KeyAdPlacement::InterExpandGame));
}

// The SDK may call back on any thread, while handlers on the bus touch game state. The reports are
// sent from a second thread as the main one runs frames, and each must be heard once, on the main
// thread.
TEST_F(Ads, ReportsOfTheSdkFromAThreadOfItsOwnReachTheBusOnTheMainThreadWhileTheGameRuns) {
    StartWith(AdSettings(60, 0, 30));
    constexpr int Reports = 500;
    // Plain integers are enough as long as the rule under test holds, since the handler then runs
    // on the same thread that reads them.
    int heard = 0;
    int heardElsewhere = 0;
    game.Resolve<IEventBus>().Register<EventAdClicked>({&listener, [&](const EventAdClicked&) {
                                                            ++heard;
                                                            if (!IsMainThread()) ++heardElsewhere;
                                                        }});

    MediationFullscreenCallbacks& callbacks = Sdk().Callbacks(MediationFormat::Rewarded);
    {
        // Spread over many of the game's frames, so that the two threads meet.
        const std::jthread sdk([&callbacks] {
            // 500 reports with at least 100 microseconds between them last 50 milliseconds or
            // more.
            for (int i = 0; i < Reports; ++i) {
                callbacks.OnAdClicked("jigsaw_rewarded", {});
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        // However slowly a busy machine runs that thread, the frames wait for it.
        game.WaitUntil([&] { return heard == Reports; }, "every report", 600);
    }
    // The wait above ends at the 500th report; further frames would bring out one delivered twice.
    // The sending thread has been joined at the end of its block.
    game.Frames(3);
    EXPECT_EQ(heard, Reports);
    EXPECT_EQ(heardElsewhere, 0);
}

// A failed load is reported only after 10 seconds. At 9 seconds there is still one request, at 11
// there are two, so the retry follows the failure and does not run beside the first load.
TEST_F(Ads, WithoutAdsEveryLoadFailsLateAndIsAskedAgain) {
    game.AddSettings("ads: {fill: false, loadFailureSec: 10}");
    StartWith(AdSettings(60, 0, 30));
    game.WaitUntil([&] { return Count("load interstitial jigsaw_interstitial") == 1; });
    game.Seconds(9);
    EXPECT_EQ(Count("load interstitial jigsaw_interstitial"), 1);
    game.Seconds(2);
    EXPECT_EQ(Count("load interstitial jigsaw_interstitial"), 2);
    // With nothing loaded the show ends at once without a result instead of waiting for an ad.
    EXPECT_EQ(
        game.Await(game.Resolve<ICommandShowAdFullscreen>().ShowAd(
                       KeyAdFormat::Interstitial, ViewModelAd(KeyAdPlacement::InterScreenGameStartFirst)))
            .Result,
        std::nullopt);
}

}  // namespace
}  // namespace jigsaw
