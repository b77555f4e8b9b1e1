#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/time/provider_time.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/shell/key_window.hpp"
#include "platform/ad_mediation.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// Puzzles played from start to end over the mediation's stand-in, whose ads load in half a second.
class InterstitialsOverPuzzles : public PuzzleTest {
protected:
    // Three puzzles and a cooldown of 60 seconds are the ground rules here. A test that wants
    // others sets the same key again before it starts the game. The rating prompt is off so that
    // it cannot come between the windows that the helpers wait for.
    InterstitialsOverPuzzles() {
        game.screenSize = {540, 960};
        game.AddSettings("ads: {loadSec: 0.5}");
        game.SetRemote("vq_ad_settings",
                       "{interstitial_settings: {need_puzzles_complete: 3, cooldown_sec: 60, "
                       "cooldown_reset_after_rewarded_sec: 0}}");
        game.SetRemote("vq_rate_us", "{active: false}");
    }

    // Resolved at each call and not kept, because a restart replaces the instance: after one, the
    // list of calls begins empty again.
    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }

    // Picks the interstitial shows out of the call texts, in order. The placement is whatever
    // follows the last space, so this works only for placements without a space in them.
    std::vector<std::string> Interstitials() {
        std::vector<std::string> shown;
        for (const std::string& call : Sdk().Calls()) {
            if (call.starts_with("show interstitial")) shown.push_back(call.substr(call.rfind(' ') + 1));
        }
        return shown;
    }

    /// Assembles it, and waits on its final screen for whatever it offers.
    void Finish() {
        // More than any puzzle holds, so all the pieces still missing are placed.
        player.Place(std::numeric_limits<int>::max());
        game.WaitWindow(KeyWindow::WindowScreenGameFinal);
        game.Seconds(4);
    }

    // Returns once the game scene is active and the loading window is gone, so that pieces can be
    // placed straight away. It closes no ad on the way and thus fits only stretches where none is
    // due.
    void NextFromTheFinalScreen() {
        game.Tap("button_next");
        game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
        game.Seconds(1);
        game.Tap("button_play");
        game.WaitUntil(
            [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
        game.Seconds(2);
    }

    // Waits until the SDK has let go of the ad. Without that, the next wait for Showing could be
    // satisfied by the ad that was just closed.
    void CloseAd() {
        game.WaitVisible("button_ad_close");
        game.Frames(2);
        game.Tap("button_ad_close");
        game.WaitUntil([&] { return !Sdk().Showing(); });
    }
};

TEST_F(InterstitialsOverPuzzles, NoneUntilTheThirdPuzzleIsDoneThenOneAndNoOtherWithinItsCooldown) {
    game.Start();
    Open({.pieces = 16});
    for (int done = 1; done <= 2; ++done) {
        Finish();
        NextFromTheFinalScreen();
    }
    EXPECT_THAT(Interstitials(), testing::IsEmpty()) << "two puzzles done";

    Owner listener;
    IProviderTime& clock = game.Resolve<IProviderTime>();
    // Taken from the game's clock when the ad starts, since the cooldown runs from there and not
    // from the closing.
    std::optional<DateTime> started;
    game.Resolve<IEventBus>().Register<EventAdFullscreenStarted>(
        {&listener, [&](const EventAdFullscreenStarted&) { started = clock.GetTimeNow(); }});

    // Finish is no use here: this interstitial comes up ahead of the final screen and has to be
    // closed before that window can be waited for.
    player.Place(std::numeric_limits<int>::max());
    game.WaitUntil([&] { return Sdk().Showing(); }, "the interstitial of the third puzzle");
    CloseAd();
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(4);
    // Neither the final screen's other chances nor the next start show one so soon.
    NextFromTheFinalScreen();
    EXPECT_THAT(Interstitials(), ElementsAre(KeyAdPlacement::InterScreenFinalAtOnce));

    ICommandShowAdFullscreen& command = game.Resolve<ICommandShowAdFullscreen>();
    // Asks for another placement than the one just shown, which shows that the cooldown covers
    // interstitials as a whole.
    const auto ready = [&] {
        return command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst);
    };
    ASSERT_TRUE(started);
    const double passed = (clock.GetTimeNow() - *started).TotalSeconds();
    // Beyond 58 seconds the wait below would be negative and the check before the end of the
    // cooldown would have no meaning.
    ASSERT_LT(passed, 58);
    // Fills up to 58 seconds since the start of the ad: if 12 have passed, it waits 46. That is
    // short of the 60 in the settings, and 3 more make 61, which is past them.
    game.Seconds(58 - passed);
    EXPECT_FALSE(ready());
    game.Seconds(3);
    EXPECT_TRUE(ready());
}

TEST_F(InterstitialsOverPuzzles, TheFinalScreenOffersOneBeforeItsFurtherRewardOneAfterItAndOneOnNext) {
    // Without a puzzle count or a cooldown, the three ads can follow each other closely. The
    // placement that would come at once is switched off so that the one before the reward is the
    // first.
    game.SetRemote("vq_ad_settings",
                   "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}, "
                   "map_placements_active: {inter_screen_final_at_once: false}}");
    // Gives the final screen a further reward to claim, without which there would be no before and
    // after.
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                   "{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: 3, "
                   "rewardAddAmount: {coins: 30}}");
    game.Start();
    Open({.pieces = 16});
    game.Seconds(2);
    player.Place(std::numeric_limits<int>::max());
    game.WaitUntil([&] { return Sdk().Showing(); }, "the interstitial before the further reward");
    CloseAd();
    game.Seconds(2);
    game.Tap("button_claim");
    game.WaitUntil([&] { return Sdk().Showing(); }, "the interstitial after it");
    CloseAd();
    game.Seconds(2);
    game.Tap("button_next");
    game.WaitUntil([&] { return Sdk().Showing(); }, "the interstitial on next");
    CloseAd();
    // The start window is waited for after the ad is closed, so the tap on next must still lead
    // on.
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_THAT(Interstitials(), ElementsAre(KeyAdPlacement::InterScreenFinalDialogFinalRewardBefore,
                                             KeyAdPlacement::InterScreenFinalDialogFinalRewardAfter,
                                             KeyAdPlacement::InterScreenFinalTapNext));
}

TEST_F(InterstitialsOverPuzzles, EachStartShowsOneNamedForWhetherItsPuzzleIsBegun) {
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
    game.Start();
    // The second pass depends on the first: it finds the puzzle already begun, and so a different
    // button and placement.
    for (const auto& [placement, button] :
         {std::pair{KeyAdPlacement::InterScreenGameStartFirst, "button_play"},
          std::pair{KeyAdPlacement::InterScreenGameStartContinue, "button_continue"}}) {
        SCOPED_TRACE(placement);
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(2);
        game.OpenLevel();
        game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
        game.Seconds(1);
        game.Tap(button);
        game.WaitUntil([&] { return Sdk().Showing(); }, "the start's interstitial");
        // The placement is the game's own name for the slot, which the player has no use for.
        game.WaitVisible("button_ad_close");
        EXPECT_THAT(game.Tree(), testing::Not(testing::HasSubstr(placement)));
        CloseAd();
        game.WaitUntil(
            [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
        game.Seconds(3);
        // One entry in either pass, as the restart between them empties the list.
        EXPECT_THAT(Interstitials(), ElementsAre(placement));

        // Two pieces are enough to count as begun, so after the restart the start window offers to
        // continue.
        player.Place(2);
        game.Seconds(1);
        game.Restart();
    }
}

/// An interstitial whose show fails inside the ad service.
class FailingInterstitial final : public Owner, public IProviderAdFullscreen {
public:
    void Initialize() override {}
    std::string_view GetAdFormat() const override { return KeyAdFormat::Interstitial; }
    // Claims to be ready so that the show is really attempted and the failure lies in the show
    // itself.
    bool IsAdReady(std::string_view) const override { return true; }
    std::string_view GetSuccessResponse() const override { return KeyAdResult::AdHidden; }
    // Not a coroutine, so the exception leaves the call directly and does not travel in a returned
    // task.
    Task<std::optional<std::string>> ShowAd(ViewModelAd) override {
        throw std::runtime_error("the SDK went away");
    }
};

TEST_F(GameTest, AShowThatFailsInTheAdServiceStillLetsGoOfTheScreen) {
    FailingInterstitial interstitial;
    game.installProjectFirst = [&](Container& project) {
        project.BindInstance<IProviderAdFullscreen>(interstitial);
    };
    // No puzzle has been done in this test, so the count must not hold the show back.
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 0}}");
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);

    Task<ResultShowAdFullscreen> show = game.Resolve<ICommandShowAdFullscreen>().ShowAd(
        KeyAdFormat::Interstitial, ViewModelAd(KeyAdPlacement::InterScreenFinalTapNext));
    game.Frames(3);
    ASSERT_TRUE(show.IsCompleted());
    // The command keeps the exception in its task: the call above returned normally, and the error
    // comes out when the result is read.
    EXPECT_THROW(show.Result(), std::runtime_error);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindowPredefined::WindowScreenLock)));

    // Goes beyond the list of windows: the tap has to get through and open the settings.
    game.Tap("button_settings");
    game.WaitWindow(KeyWindow::WindowScreenSettings);
}

}  // namespace
}  // namespace jigsaw
