/*
 * Follows a puzzle from its last piece through the final screen to the next level or home, and
 * checks that each reward is paid once and shown correctly. FinishedPuzzle sets a basic reward of
 * 50 coins and has helpers that open a 16-piece puzzle with a known balance and finish it.
 * PaidFinalReward builds on it with ads, so that the extra reward must be earned by watching one.
 * Payment and display are checked apart, because the wallet changes before the counters and the
 * wheel show it. The last test asks the service behind the next level directly, without a puzzle.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/render/arc.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/next_level.hpp"
#include "features/content/service_level_content_update.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_levels.hpp"
#include "platform/ad_mediation.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/canvas_test.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Sets the basic reward and leaves the other tables at their defaults, under which the final
// screen offers a free spin of the wheel.
class FinishedPuzzle : public PuzzleTest {
protected:
    FinishedPuzzle() {
        game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                       "{rewards: [{countPieces: 16, modelLevelReward: {coins: 50}}]}");
    }

    void SetBalance(int coins) {
        game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, coins, {});
    }

    int Balance() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    /// A started game with that many coins, in a 16-piece puzzle.
    void OpenWithBalance(int coins) {
        // The balance is written once the project is up and before the puzzle opens, so a finish
        // adds its 50 coins to exactly this amount.
        game.Start();
        game.WaitProjectInitialized();
        SetBalance(coins);
        Open({.pieces = 16});
    }

    /// Puts every piece in place and waits until the final screen has settled.
    void FinishToFinalScreen() {
        player.Place(16);
        game.WaitWindow(KeyWindow::WindowScreenGameFinal);
        game.Seconds(2);
    }
};

TEST_F(FinishedPuzzle, PaysOnceBeforeTheFinalScreenWhoseCounterRunsFromTheOldBalance) {
    OpenWithBalance(100);
    game.TakeEvents();

    player.Place(16);
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    EXPECT_EQ(Balance(), 150);
    // The wallet already holds 150 while the counter still shows 100. This is read as soon as the
    // window opens, before the counter has run.
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), "100");
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("50"));

    game.Seconds(3);
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), "150");
    // One payment event for the whole finish, although the counter has moved since the wallet was
    // paid.
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(R"(currency {"earn":{"place":"dialog_final_reward","currency_type":{"coins":50}}})"));
    EXPECT_THAT(game.TakeEvents("screens"), ElementsAre(R"(screens {"final":"open"})"));
    EXPECT_EQ(Balance(), 150);
}

TEST_F(FinishedPuzzle, TheLastPieceRecordsTheLevelDropsItsBoardAndPaysInOneFrame) {
    OpenWithBalance(100);
    // Leaves a single piece, so the completion falls within the frames watched below.
    player.Place(15);
    const std::string levelId = game.Resolve<IServiceLevels>().GetModelsAll().front().id;
    // A frame between the two would let a killed game keep the completion without its coins, or lose the
    // board without the completion.
    const auto describe = [&] {
        // The saved state holds the pieces while a board is under way, and the optional is empty
        // once the board is dropped.
        const bool board =
            game.Resolve<IServicePuzzleState>().GetStatePuzzle(levelId, Upright(16)).statesPieces.has_value();
        return fmt::format("{}, {}, {} coins", SavedProgress(16).everCompleted ? "completed" : "under way",
                           board ? "a board" : "no board", Balance());
    };
    // Equal descriptions in a row count as one here, so two entries mean a single change. A state
    // in between, such as completed with the board still there and 100 coins, would add a third
    // and fail.
    EXPECT_THAT(HeldAfterEachFrame(describe,
                                   [&] {
                                       player.Place(1);
                                       game.WaitWindow(KeyWindow::WindowScreenGameFinal);
                                   }),
                ElementsAre("under way, a board, 100 coins", "completed, no board, 150 coins"));
}

TEST_F(FinishedPuzzle, NextOpensTheStartScreenOfAnotherLevel) {
    Open({.pieces = 16});
    const std::string finished = game.Resolve<IServiceLevels>().GetModelsAll().front().id;
    FinishToFinalScreen();

    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    // The next level is stored as generated content, which is where the offered id can be read.
    const std::vector<std::string> offered =
        game.Resolve<IStorage<StateContentGenerated>>().Get("ContentNextLevel").content;
    // Checked with an assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NE(offered[0], finished);
    EXPECT_THAT(game.TakeEvents("screens"), Contains(R"(screens {"final":"close"})"));
}

TEST_F(FinishedPuzzle, TheNextStartScreenNeverGoesBackToTheSpentFinalScreenAndOnlyItsButtonGoesHome) {
    Open({.pieces = 16});
    FinishToFinalScreen();
    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    ASSERT_FALSE(game.IsVisible("WindowScreenStartPuzzle/button_back")) << "only the way home is shown";

    // The final screen has run its course: its Next would do nothing again.
    game.Back();
    game.Seconds(3);
    // The back key is answered by staying: the start screen is still on top and the game scene is
    // still active.
    EXPECT_EQ(game.OpenWindows().back(), KeyWindow::WindowScreenStartPuzzle);
    EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/button_back_to_main"));
    EXPECT_EQ(game.Resolve<IServiceSceneLoad>().GetKeySceneActive(), KeyScene::SceneGame);

    game.Tap("WindowScreenStartPuzzle/button_back_to_main");
    game.WaitWindow(KeyWindow::WindowScreenMain);
    EXPECT_EQ(game.Resolve<IServiceSceneLoad>().GetKeySceneActive(), KeyScene::SceneMain);
}

// Presses of the way home in quick turns, before the overlay covers the button, each ask for the main scene;
// it is loaded once.
TEST_F(FinishedPuzzle, TheWayHomePressedInQuickTurnsLoadsTheMainSceneOnce) {
    Open({.pieces = 16});
    FinishToFinalScreen();
    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    std::vector<std::string> loaded;
    // Declared after the list that its callback fills, so it is destroyed first and can't write to
    // a list that is gone.
    const Subscription listening = game.Resolve<IEventBus>().Register<EventSceneChanged>(
        [&](const EventSceneChanged& changed) { loaded.push_back(changed.KeyScene); });

    // The point is taken once, before the first press, so the later presses don't have to find the
    // button again while the overlay is coming up.
    const Vector2 at = game.AreaOf("WindowScreenStartPuzzle/button_back_to_main").Center();
    for (int press = 0; press < 3; ++press) {
        game.TouchDown(at);
        game.TouchUp(at);
        game.Frames(1);
    }
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Time for a second load to show itself, had one of the other presses started it.
    game.Seconds(3);
    EXPECT_THAT(loaded, ElementsAre(KeyScene::SceneMain));
}

TEST_F(FinishedPuzzle, TheBackKeyAndTheHomeButtonLeaveForTheMainScene) {
    // Both ways out run in the same game, so the second round also shows that a puzzle can be
    // opened and finished again after going home.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "home button");
        Open({.pieces = 16});
        FinishToFinalScreen();
        // Cleared so that the close event found below belongs to this way of leaving.
        game.TakeEvents();
        key ? game.Back() : game.Tap("button_home");
        game.WaitWindow(KeyWindow::WindowScreenMain);
        EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenGameFinal)));
        EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenStartPuzzle)));
        EXPECT_THAT(game.TakeEvents("screens"), Contains(R"(screens {"final":"close"})"));
        // Home settles, with the dialogs that it opens, before the next round.
        game.Seconds(2);
    }
}

// Runs with the default wheel, where the sector is drawn by chance. The test therefore works out
// from the wallet which sector won and checks the angle, the picture, the event and the labels
// against it.
TEST_F(FinishedPuzzle, TheWheelPaysOnceTheSectorUnderWhichItStopsShowsWhatItPaidAndTheFinalScreenCountsItIn) {
    const auto reward = [](int coins) { return fmt::format(R"(Reward:  <sprite name="vqcoin">{})", coins); };
    OpenWithBalance(100);
    FinishToFinalScreen();
    game.TakeEvents();

    game.Tap("button_spin");
    game.WaitWindow(KeyWindow::WindowScreenRoulette);
    game.Seconds(1);
    // The six amounts all differ, which the search by amount further down relies on.
    EXPECT_EQ(game.TextOf("list_sectors"), "10 20 30 40 60 100");
    EXPECT_EQ(game.TextOf("WindowScreenRoulette/label_reward"), reward(50));
    game.Tap("WindowScreenRoulette/button_spin");
    // Paid at once, but shown only once the wheel has stopped.
    game.Seconds(4);
    EXPECT_EQ(game.TextOf("WindowScreenRoulette/label_reward"), reward(50));
    // Seven seconds after the press the wheel has come to rest.
    game.Seconds(3);

    // The default wheel's sectors each pay their own amount, so the payment names the sector.
    const std::vector<int> sectors{10, 20, 30, 40, 60, 100};
    // The balance was 100 and the finish added 50, so whatever lies above 150 came from the wheel.
    const int paid = Balance() - 150;
    // An amount that no sector pays gives the index 6, which the assertion below turns into a
    // failure that prints the amount.
    const auto index = std::ranges::find(sectors, paid) - sectors.begin();
    ASSERT_LT(index, 6) << paid;
    // The angle includes the full turns. If sector 2 won, 3720 degrees would fit: ten full turns
    // and 120, which is 60 * 2. Being above 3000 proves more than eight full turns, so the wheel
    // really spun and didn't just jump to its place.
    const float turned = game.Find("WindowScreenRoulette/wheel").Transform().LocalRotation();
    EXPECT_NEAR(std::fmod(turned, 360.0f), 60.0f * static_cast<float>(index), 0.01f);
    EXPECT_GT(turned, 3000);
    // Sector k stands turned by 60 k clockwise on the wheel, under its label, and the wheel has turned it
    // back by 60 times the index paid: the paid one is drawn under the pointer, each other one in its turn.
    const Bitmap picture = game.Screenshot();
    const Rect frame = game.AreaOf("WindowScreenRoulette/wheel_frame");
    const std::vector<Arc*> arcs = game.Find("WindowScreenRoulette/sectors").GetComponentsInChildren<Arc>();
    ASSERT_EQ(arcs.size(), sectors.size());
    for (int k = 0; k < 6; ++k) {
        // Between the hub and the icons, clear of everything drawn over the sector.
        const Vector2 at = frame.Center() + DirectionOf(90 + 60.0f * static_cast<float>(index - k)) *
                                                (0.35f * 840 / 900 * frame.width / 2);
        // The expected colour comes from the arc itself, packed with red in the high byte, so a
        // change of the wheel's palette doesn't break the test.
        const Color32 drawn = Color32::From(arcs[k]->color);
        EXPECT_THAT(picture.At(RoundToInt(at.x), RoundToInt(at.y)),
                    IsColor(drawn.r << 16 | drawn.g << 8 | drawn.b, 6))
            << "sector " << k << " of the wheel that paid sector " << index;
    }
    // Paid once and under the place for additional rewards, with the same amount that the wallet
    // gained.
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(
            R"(currency {"earn":{"place":"dialog_final_reward_ads","currency_type":{"coins_and_ads":)" +
            std::to_string(paid) + "}}}"));

    // The label now shows the whole reward: the basic 50 plus the sector, so 80 for a sector of
    // 30.
    EXPECT_EQ(game.TextOf("WindowScreenRoulette/label_reward"), reward(50 + paid));

    EXPECT_FALSE(game.IsVisible("WindowScreenRoulette/button_spin"));
    game.Tap("button_continue");
    game.WaitWindowClosed(KeyWindow::WindowScreenRoulette);
    game.Seconds(2);
    // The spin is spent on the final screen too, so going back can't offer it a second time.
    EXPECT_FALSE(game.IsVisible("button_spin"));
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), std::to_string(150 + paid));
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr(std::to_string(50 + paid)));
    // The spin was free and has used up one of the free claims.
    EXPECT_EQ(game.Resolve<IServicePuzzleRewardAdditional>().GetCountFreeRewardApplies(), 1);
}

TEST_F(FinishedPuzzle, AWholeRewardBeyondAnIntShowsTheMostThereIs) {
    // The basic reward and the extra each fit an int, but together they make 4000000000, above the
    // greatest int of 2147483647. The label has to stop there instead of wrapping to a negative
    // number.
    game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                   "{rewards: [{countPieces: 16, modelLevelReward: {coins: 2000000000}}]}");
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                   "{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: 1, "
                   "rewardAddAmount: {coins: 2000000000}}");
    // Starts from nothing, so the basic payment of 2000000000 alone still fits the wallet.
    OpenWithBalance(0);
    FinishToFinalScreen();
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("2000000000"));
    game.Tap("button_claim");
    game.Seconds(2);
    EXPECT_FALSE(game.IsVisible("button_claim"));
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("2147483647"));
}

TEST_F(FinishedPuzzle, TheFinishTheWheelAndItsStopAreEachHeardInTheirTurn) {
    // The clips played so far, in order, reduced to the four that matter here. The list keeps
    // growing through the test, so each check repeats the earlier clips and also proves that none
    // was played twice.
    const auto heard = [this] {
        constexpr std::array<std::string_view, 4> Watched{"i_final", "i_wheel", "s_wheel_spin",
                                                          "s_wheel_stop"};
        std::vector<std::string> clips;
        for (const PlayedSound& sound : game.PlayedSounds()) {
            // Drops the folder before the first slash. Without a slash, find gives npos, and
            // adding 1 wraps to 0, which keeps the whole name.
            const std::string name = sound.clip.substr(sound.clip.find('/') + 1);
            if (std::ranges::find(Watched, name) != Watched.end()) clips.push_back(name);
        }
        return clips;
    };
    OpenWithBalance(100);
    FinishToFinalScreen();
    EXPECT_THAT(heard(), ElementsAre("i_final"));

    game.Tap("button_spin");
    game.WaitWindow(KeyWindow::WindowScreenRoulette);
    game.Seconds(1);
    EXPECT_THAT(heard(), ElementsAre("i_final", "i_wheel"));
    game.Tap("WindowScreenRoulette/button_spin");
    // The wheel is still turning, so the sound of the stop must not be there yet.
    game.Seconds(1);
    EXPECT_THAT(heard(), ElementsAre("i_final", "i_wheel", "s_wheel_spin"));
    // Six seconds after the press the wheel has stopped.
    game.Seconds(5);
    EXPECT_THAT(heard(), ElementsAre("i_final", "i_wheel", "s_wheel_spin", "s_wheel_stop"));
}

TEST_F(FinishedPuzzle, AGameKilledOnTheFinalScreensKeepsEachPaymentOnceAndPaysNoMore) {
    // A single sector with the whole chance makes the payment certain: 40 coins on top of 100 and
    // the basic 50, which gives 190.
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                   "{typeRewardAdditional: spin, countFreeRewardAppliesAvailable: 3, "
                   "rewardsRoulette: [{id: 7, chancePercent: 100, reward: {coins: 40}}]}");
    OpenWithBalance(100);
    FinishToFinalScreen();
    game.Tap("button_spin");
    game.WaitWindow(KeyWindow::WindowScreenRoulette);
    game.Seconds(1);
    game.Tap("WindowScreenRoulette/button_spin");
    // Past the half second within which a change reaches the disk, while the wheel still turns.
    game.Seconds(1);
    EXPECT_EQ(Balance(), 190);
    game.Kill();

    game.Start();
    game.WaitProjectInitialized();
    game.Seconds(3);
    // The same 190 as before the kill: neither the basic reward nor the sector was lost or paid
    // again.
    EXPECT_EQ(Balance(), 190);
    // The use of the free spin was saved along with its coins, so the restart doesn't give the
    // spin back.
    EXPECT_EQ(game.Resolve<IServicePuzzleRewardAdditional>().GetCountFreeRewardApplies(), 1);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenGameFinal)));
    EXPECT_THAT(game.TakeEvents("currency"), testing::IsEmpty());
}

/// Over the mediation's stand-in, whose ads load in half a second and pay after 10 s on view. The cooldown
/// lets only the interstitial that opens the final screen show.
class PaidFinalReward : public FinishedPuzzle {
protected:
    // The constructor of the base has already set the basic reward of 50, and this adds an extra
    // of 30 that has no free claims.
    PaidFinalReward() {
        game.AddSettings("ads: {loadSec: 0.5, rewardAfterSec: 10}");
        game.SetRemote("vq_ad_settings",
                       "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 600}, "
                       "rewarded_settings: {success_after_sec: 30}}");
        game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                       "{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: 0, "
                       "rewardAddAmount: {coins: 30}}");
    }

    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }

    // Waits for the ad's close button, taps it and returns once the ad is gone. How long the ad
    // was on view beforehand is up to the caller, and that decides whether it pays: less than 10 s
    // gives nothing.
    void CloseAd() {
        game.WaitVisible("button_ad_close");
        game.Frames(2);
        game.Tap("button_ad_close");
        game.WaitUntil([&] { return !Sdk().Showing(); });
    }
};

TEST_F(PaidFinalReward, OpensAfterItsInterstitialAndPaysTheExtraOnlyForAWatchedAd) {
    OpenWithBalance(100);
    // Gives the interstitial its half second to load before the last piece asks for it.
    game.Seconds(1);
    player.Place(16);
    game.WaitUntil([&] { return Sdk().Showing(); });
    EXPECT_THAT(Sdk().Calls(),
                Contains(HasSubstr("show interstitial jigsaw_interstitial inter_screen_final_at_once")));
    // The final screen has to wait behind the interstitial and opens after it closes.
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenGameFinal)));
    CloseAd();
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(2);
    game.TakeEvents();

    // Closed early: nothing is paid, and the claim stays on offer.
    game.Tap("button_claim");
    game.WaitUntil([&] { return Sdk().Showing(); });
    // Well short of the 10 s, so this ad must not pay.
    game.Seconds(2);
    CloseAd();
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    // The notice takes the taps that land on it, so it has to be gone before the claim is pressed
    // again.
    game.WaitWindowClosed(KeyWindow::WindowSnackbarAlert);
    EXPECT_EQ(Balance(), 150);
    EXPECT_TRUE(game.IsVisible("button_claim"));

    game.Tap("button_claim");
    game.WaitUntil([&] { return Sdk().Showing(); });
    // One second past the moment at which the ad pays.
    game.Seconds(11);
    CloseAd();
    game.Seconds(2);
    // 100 at the start, 50 for the finish and 30 for the ad. The attempt that was closed early
    // added nothing.
    EXPECT_EQ(Balance(), 180);
    EXPECT_FALSE(game.IsVisible("button_claim"));
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("80"));
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), "180");
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"final_reward":"rewarded"})"));
    // A claim paid for with an ad doesn't use up a free one.
    EXPECT_EQ(game.Resolve<IServicePuzzleRewardAdditional>().GetCountFreeRewardApplies(), 0);

    // Leaving for the next level must not pay the reward once more.
    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_EQ(Balance(), 180);
}

TEST_F(PaidFinalReward, TheNoAdNoticeTakesTheTapsThatLandOnItAndTheClaimBeneathIsThereOnceItGoes) {
    // No ad can load, so the final screen opens without an interstitial and a press of the claim
    // brings the notice.
    game.AddSettings("ads: {fill: false}");
    OpenWithBalance(100);
    game.Seconds(1);
    FinishToFinalScreen();
    // Taken while the claim is uncovered. The assertion below makes sure that the notice really
    // lies over this point, since otherwise the second tap would prove nothing.
    const Vector2 claim = game.AreaOf("button_claim").Center();
    game.Tap(claim);
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    ASSERT_TRUE(game.AreaOf("WindowSnackbarAlert/bar").Contains(claim));

    // The claim beneath the notice is not tried again, so the notice is not kept on for it.
    game.Seconds(1.5);
    // Had this tap reached the claim, a new notice would have started 1.5 s into the first one and
    // would still be open at the check below.
    game.Tap(claim);
    game.Seconds(1.5);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowSnackbarAlert)));

    // The same point reaches the claim again now that nothing covers it, which a new notice
    // proves.
    game.Tap(claim);
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    game.Tap("WindowSnackbarAlert/button_close");
    game.Seconds(0.5);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowSnackbarAlert)));
    // None of the taps paid anything: 100 and the basic 50.
    EXPECT_EQ(Balance(), 150);
}

TEST_F(PaidFinalReward, APaidSpinTurnsTheWheelOnlyOnceItsAdHasPaid) {
    // Both sectors pay 40, so the balance is certain although the winning sector is not. The
    // second table replaces the one from the fixture and makes the spin cost an ad.
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                   "{typeRewardAdditional: spin, countFreeRewardAppliesAvailable: 0, "
                   "rewardsRoulette: [{id: 3, chancePercent: 50, reward: {coins: 40}}, "
                   "{id: 8, chancePercent: 50, reward: {coins: 40}}]}");
    // One finished puzzle is fewer than five, so no interstitial stands between the last piece and
    // the final screen.
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 5}}");
    OpenWithBalance(100);
    game.Seconds(1);
    FinishToFinalScreen();
    game.Tap("button_spin");
    game.WaitWindow(KeyWindow::WindowScreenRoulette);
    game.Seconds(1);
    game.TakeEvents();

    game.Tap("WindowScreenRoulette/button_spin");
    game.WaitUntil([&] { return Sdk().Showing(); });
    // Read while the ad is on view and compared with 0 further down: the press alone must not have
    // turned the wheel.
    const float before = game.Find("WindowScreenRoulette/wheel").Transform().LocalRotation();
    game.Seconds(11);
    CloseAd();
    // Long enough for the wheel to stop and offer the way on.
    game.Seconds(6);
    EXPECT_EQ(Balance(), 190);
    EXPECT_EQ(before, 0);
    EXPECT_GT(game.Find("WindowScreenRoulette/wheel").Transform().LocalRotation(), 3000);
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"final_reward":"rewarded"})"));
    EXPECT_TRUE(game.IsVisible("button_continue"));
}

TEST_F(GameTest, NextLevelSharesATagIsFreshAndIsNotOfferedAgainSoon) {
    game.Start();
    game.WaitProjectInitialized();
    const std::span<const ModelLevel> levels = game.Resolve<IServiceLevels>().GetModelsAll();
    // The search needs a level with at least one tag, since the tag is what the offers are matched
    // by.
    const auto tagged = std::ranges::find_if(levels, [](const ModelLevel& level) {
        return level.IsOfType(KeyLevelType::Regular) &&
               !level.GetComponent<ComponentConfigLevelTags>().Tags.empty();
    });
    ASSERT_NE(tagged, levels.end());
    const std::string tag = tagged->GetComponent<ComponentConfigLevelTags>().Tags.front();

    auto& next = game.Resolve<IServiceContentNextLevel>();
    std::vector<std::string> offered;
    // Asks again and again for the same finished level. The loop ends when nothing fresh is left
    // or after 20 offers, which keeps the test short on a large catalogue.
    while (const std::optional<std::string> id = next.GetNextLevelId(*tagged)) {
        const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel(*id);
        EXPECT_TRUE(level.IsOfType(KeyLevelType::Regular));
        EXPECT_THAT(level.GetComponent<ComponentConfigLevelTags>().Tags, Contains(tag)) << *id;
        // Checked before the id is added, since the list would otherwise contain it already.
        EXPECT_THAT(offered, Not(Contains(*id)));
        offered.push_back(*id);
        if (offered.size() == 20) break;
    }
    // If the first call offered nothing, the checks in the loop would not have run at all.
    ASSERT_FALSE(offered.empty());
    // The stored content lists the offers in the order they were made, which is what keeps them
    // from coming up again soon.
    EXPECT_EQ(game.Resolve<IStorage<StateContentGenerated>>().Get("ContentNextLevel").content, offered);
}

}  // namespace
}  // namespace jigsaw
