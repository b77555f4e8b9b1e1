#include <gmock/gmock.h>

#include <limits>
#include <string>

#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_levels.hpp"
#include "platform/ad_mediation.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A final screen whose extra 30 coins are free three times, and then need a rewarded ad. No interstitial
/// comes in between.
class FinalRewardAllowance : public PuzzleTest {
protected:
    // The basic reward is 50 coins and the extra is 30, so a claimed reward reads 80 on the label.
    // These are set in the constructor, ahead of the first Start.
    FinalRewardAllowance() {
        game.screenSize = {540, 960};
        game.AddSettings("ads: {loadSec: 0.5, rewardAfterSec: 10}");
        game.SetRemote(KeyRemoteConfig::VqPuzzleCompleteRewards,
                       "{rewards: [{countPieces: 16, modelLevelReward: {coins: 50}}]}");
        game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings,
                       "{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: 3, "
                       "rewardAddAmount: {coins: 30}}");
        // A hundred finished puzzles are far more than the four that a test plays, which keeps
        // interstitials out.
        game.SetRemote("vq_ad_settings",
                       "{interstitial_settings: {need_puzzles_complete: 100}, "
                       "rewarded_settings: {success_after_sec: 30}}");
        game.SetRemote("vq_rate_us", "{active: false}");
    }

    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }
    int Balance() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    /// A fresh run, and the final screen of that level of the catalogue.
    void FinishLevel(int index) {
        game.Restart();
        game.WaitProjectInitialized();
        Open({.pieces = 16, .levelId = game.Resolve<IServiceLevels>().GetModelsAll()[index].id});
        // The greatest int stands for all the pieces there are, whatever the size of the puzzle.
        player.Place(std::numeric_limits<int>::max());
        game.WaitWindow(KeyWindow::WindowScreenGameFinal);
        game.Seconds(3);
        // Drops what the run itself sent, such as the payment of the basic 50, so that the next
        // TakeEvents holds the claim's events alone.
        game.TakeEvents();
    }
};

TEST_F(FinalRewardAllowance, ThreeClaimsAreFreeAcrossRunsAndTheFourthNeedsAWatchedAd) {
    game.Start();
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        FinishLevel(level);
        EXPECT_THAT(game.TextOf("label_claim_extra"), Not(HasSubstr("iconad")));
        // Read after the basic reward was paid, so the difference below is the extra alone.
        const int before = Balance();
        game.Tap("button_claim");
        game.Seconds(2);
        EXPECT_EQ(Balance(), before + 30);
        EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("80"));
        EXPECT_THAT(
            game.TakeEvents("currency"),
            ElementsAre(
                R"(currency {"earn":{"place":"dialog_final_reward_ads","currency_type":{"coins_and_ads":30}}})"));
        EXPECT_FALSE(game.IsVisible("button_claim")) << "a second press";
    }
    EXPECT_THAT(Sdk().Calls(), Not(Contains(HasSubstr("show rewarded"))));

    FinishLevel(3);
    EXPECT_THAT(game.TextOf("label_claim_extra"), HasSubstr("iconad"));
    const int before = Balance();
    game.Tap("button_claim");
    game.WaitUntil([&] { return Sdk().Showing(); }, "the rewarded ad");
    EXPECT_THAT(Sdk().Calls(), Contains("show rewarded jigsaw_rewarded rewarded_dialog_final_reward"));
    // Closed before it paid: nothing, and the claim stays.
    game.Seconds(2);
    // The ad has been on view for about 2 s, short of the 10 s after which it pays.
    game.Tap("button_ad_close");
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    game.Seconds(3);
    EXPECT_EQ(Balance(), before);
    EXPECT_TRUE(game.IsVisible("button_claim"));
}

// A free claim needs no ad, so its button keeps its colour while none can play; a paid one turns grey
// meanwhile.
TEST_F(FinalRewardAllowance, AFreeClaimKeepsItsColourWhileNoAdCanPlayAndAPaidOneTurnsGrey) {
    game.AddSettings("ads: {loadSec: 0.5, rewardAfterSec: 10, fill: false}");
    // Finds the button anew on each call, because FinishLevel restarts the game between the two
    // readings.
    const auto colour = [this] { return game.Find("button_claim").RequireComponent<Image>().color; };
    game.Start();
    FinishLevel(0);
    const Color free = colour();
    // With no free claims at all the next one is paid at once, without three being used up first.
    game.SetRemote(
        KeyRemoteConfig::VqScreenFinalRewardSettings,
        "{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: 0, rewardAddAmount: {coins: 30}}");
    FinishLevel(1);
    EXPECT_THAT(game.TextOf("label_claim_extra"), HasSubstr("iconad"));
    EXPECT_NE(colour(), free);
}

}  // namespace
}  // namespace jigsaw
