#include <gmock/gmock.h>

#include "features/ads/core/service_ads.hpp"
#include "features/shell/key_window.hpp"
#include "platform/ad_mediation.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// At a quarter of a 16-piece puzzle, over the mediation's stand-in and the store's.
class DialogBeforeAds : public PuzzleTest {
protected:
    void Launch(const char* storeAnswer) {
        game.AddSettings(std::string("ads: {loadSec: 0.5}\nstore: {answer: ") + storeAnswer + "}");
        // With both limits at zero, neither the number of finished puzzles nor a cooldown holds
        // the interstitial back.
        game.SetRemote("vq_ad_settings",
                       "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
        game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings,
                       "{trigger_type: progress, progress_settings: [{size: 16, mode_rotation: false, "
                       "progress: [25]}]}");
        Open({.pieces = 16});
        // Longer than the half second that an ad takes to load, so one is ready when the dialog
        // closes.
        game.Seconds(1);
        game.TakeEvents();
        // A quarter of 16 pieces is 4. Pieces go in one at a time until the dialog shows, and the
        // bound of 8 ends the loop if it doesn't come.
        for (int placed = 0; placed < 8 && !game.IsVisible("button_disable_ads"); ++placed) {
            player.Place(1);
            game.Seconds(0.5);
        }
        ASSERT_TRUE(game.IsVisible("button_disable_ads"));
        EXPECT_TRUE(player.IsPaused());
    }

    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }
    // Counts the recorded calls that name this dialog's own interstitial, so ads from other places
    // don't matter.
    int Shows() {
        return static_cast<int>(std::ranges::count_if(Sdk().Calls(), [](const std::string& call) {
            return call.find("inter_dialog_before_ads") != std::string::npos;
        }));
    }
};

TEST_F(DialogBeforeAds, ClosingItLetsTheInterstitialPlayAndThenThePuzzleGoesOn) {
    Launch("Bought");
    game.Tap("button_close");
    game.WaitUntil([&] { return Sdk().Showing(); });
    EXPECT_EQ(Shows(), 1);
    game.WaitVisible("button_ad_close");
    game.Frames(2);
    game.Tap("button_ad_close");
    game.WaitUntil([&] { return !Sdk().Showing(); });
    game.Seconds(2);
    EXPECT_FALSE(player.IsPaused());
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"before_ads":"open"})", R"(dialog {"before_ads":"confirm"})"));
}

TEST_F(DialogBeforeAds, AFailedPurchaseBringsItBackForTheAdToFollow) {
    Launch("Failed");
    game.Tap("button_disable_ads");
    game.Seconds(2);
    game.WaitVisible("button_disable_ads");
    // A failed purchase counts as no decision: the puzzle stays paused and no ad has played yet.
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(Shows(), 0);

    game.Tap("button_close");
    game.WaitUntil([&] { return Sdk().Showing(); });
    EXPECT_EQ(Shows(), 1);
    // The dialog's return after the failure sends no second open event.
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"before_ads":"open"})", R"(dialog {"before_ads":"remove_ads"})",
                            R"(dialog {"before_ads":"confirm"})"));
}

TEST_F(DialogBeforeAds, ABoughtRemovalOfAdsEndsItWithoutAnAd) {
    Launch("Bought");
    game.Tap("button_disable_ads");
    game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
    EXPECT_FALSE(game.Resolve<IServiceAds>().AdsActive());
    EXPECT_EQ(Shows(), 0);
    // The confirm event goes with closing the dialog for the ad, so a purchase must not send it.
    EXPECT_THAT(game.TakeEvents("dialog"), Not(Contains(R"(dialog {"before_ads":"confirm"})")));
}

}  // namespace
}  // namespace jigsaw
