#include "features/game_screen/part_completed.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/finish/dialog_part_completed_reward.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw {
namespace {

constexpr auto Rewards16 =
    R"({trigger_type: rewards, progress_settings: [{size: 16, mode_rotation: false, progress: [25, 50, 75],
        step_reward: {coins: 10}}]})";

TEST(PuzzleProgressLabel, NeverShowsAHundredAndRoundsHalvesToEven) {
    for (const auto [progress, percent] : {std::pair{1.0f, 99},
                                           {0.995f, 99},
                                           {0.125f, 12},
                                           {0.145f, 14},
                                           {0.255f, 26},
                                           {-0.2f, 0},
                                           {0.5f, 50}}) {
        ContextViewModel context;
        context.AddComponent(ComponentContextPuzzleProgress{.Progress = progress});
        EXPECT_EQ(ProviderLabelPuzzleProgress::GetProgress(context), percent) << progress;
    }
    EXPECT_THROW(ProviderLabelPuzzleProgress::GetProgress(ContextViewModel{}), std::logic_error);
}

class PartCompleted : public PuzzleTest {
protected:
    int Coins() const { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    /// Places pieces one by one until the dialog shows; the number placed, or 0 when it never did.
    int PlaceUntilDialog(int most) {
        for (int placed = 1; placed <= most; ++placed) {
            player.Place(1);
            game.Seconds(0.5);
            if (game.IsVisible("button_claim")) return placed;
        }
        return 0;
    }
};

TEST_F(PartCompleted, StepsPayTheirCoinsForTheRunningSetUpOnly) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings, Rewards16);
    game.Start();
    game.WaitProjectInitialized();
    const auto& service = game.Resolve<IServiceRewardPartComplete>();
    EXPECT_EQ(service.GetModelStepReward({.puzzleSize = {4, 4}}).coins, 30);
    EXPECT_EQ(service.GetModelStepReward({.puzzleSize = {4, 4}, .modeRotation = true}).coins, 0);
    EXPECT_EQ(service.GetModelStepReward({.puzzleSize = {6, 6}}).coins, 0);
}

// Each step may pay up to the largest balance; all of them together never wrap round below zero.
TEST_F(PartCompleted, TheStepsTotalIsHeldWithinTheRangeOfABalance) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings,
                   R"({trigger_type: rewards, progress_settings: [{size: 16, mode_rotation: false,
                       progress: [25, 50, 75], step_reward: {coins: 2147483647}}]})");
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(game.Resolve<IServiceRewardPartComplete>().GetModelStepReward({.puzzleSize = {4, 4}}).coins,
              std::numeric_limits<int>::max());
}

TEST_F(PartCompleted, AStepPaysBeforeItsDialogAndTheLabelCatchesUpAfterTheClaim) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings, Rewards16);
    Open({.pieces = 16});
    const int before = Coins();
    const int placed = PlaceUntilDialog(16);
    EXPECT_EQ(Coins(), before + 10);
    ASSERT_GT(placed, 0);
    EXPECT_EQ(game.TextOf("label_coins"), std::to_string(before));
    // The first of four steps: three thresholds and the whole picture.
    EXPECT_TRUE(game.IsVisible("step_reached"));
    EXPECT_TRUE(game.IsVisible("step#2"));
    EXPECT_FALSE(game.IsVisible("step#3"));
    // The row reads from the left: the first step is the leftmost, and the steps still ahead lie right of it.
    for (const char* ahead : {"step#0", "step#1", "step#2"})
        EXPECT_LT(game.AreaOf("step_reached").x, game.AreaOf(ahead).x) << ahead;
    EXPECT_TRUE(player.IsPaused());
    // The dialog can offer the coins of an ad beside its own.
    const auto& dialog =
        dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowDialogPartCompletedReward));
    const StoreItemPtr offered =
        dialog.ViewModel()->Context()->GetComponent<ComponentContextStoreItem>().ContainerStoreItem;
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->ProductId(), "coins_ads");
    const auto coinsInFlight = [&] {
        return game.WaitWindow(KeyWindow::WindowDialogPartCompletedReward)
            .Object()
            .Find("particles")
            ->RequireComponent<ParticleEmitter>()
            .Count();
    };
    const auto coinsHeard = [&] {
        return std::ranges::count(game.PlayedSounds(), "sounds/s_coins_fly", &PlayedSound::clip);
    };
    game.Seconds(1);
    EXPECT_EQ(coinsInFlight(), 0) << "coins fly as the dialog opens";
    EXPECT_EQ(coinsHeard(), 0);

    game.Tap("button_claim");
    game.Frames(2);
    EXPECT_GT(coinsInFlight(), 0) << "no coins fly up from the claim";
    EXPECT_EQ(coinsHeard(), 1);
    game.Seconds(0.3);
    EXPECT_EQ(game.TextOf("label_coins"), std::to_string(before));
    game.Seconds(0.4);  // it counts up towards the new balance
    EXPECT_GT(std::stoi(game.TextOf("label_coins")), before);
    game.Seconds(2);
    EXPECT_FALSE(player.IsPaused());
    EXPECT_FALSE(game.IsVisible("button_claim"));

    // Play goes on, and the next threshold brings the next step.
    ASSERT_GT(PlaceUntilDialog(16), 0);
    EXPECT_EQ(Coins(), before + 20);
}

// Reading a dialog's files stops play for a frame; the step's are read while the player has yet to reach it.
TEST_F(PartCompleted, TheFirstStepsDialogReadsNoFileAsItOpens) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings, Rewards16);
    Open({.pieces = 16});
    game.Seconds(2);
    // From now on these come from a folder where none of them can be read.
    const std::filesystem::path root = DataFolder() / "unreadable";
    for (const char* address :
         {"windows/WindowDialogPartCompletedReward", "common/window_dialog_layout",
          "windows/part_completed_reward/coin_burst", "windows/part_completed/step",
          "windows/part_completed/step_reached", "viewmodels/dialog_part_completed_reward",
          "viewmodels/dialog_part_completed_reward_step", "config/part_completed_reward_items"}) {
        std::filesystem::create_directories((root / address).parent_path());
        WriteFile(root / (std::string(address) + ".yaml"), "{unreadable: [");
    }
    Assets::AddRoot(root);

    ASSERT_GT(PlaceUntilDialog(16), 0);
    EXPECT_TRUE(game.IsVisible("step_reached"));
    EXPECT_TRUE(game.IsVisible("step#2"));
}

TEST_F(PartCompleted, AStepIsPaidInTheFrameWhoseSavedProgressPassesIt) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings, Rewards16);
    Open({.pieces = 16});
    const int before = Coins();
    // A frame between the two would let a killed game keep the progress past the step, which never pays
    // again, without its coins.
    const auto describe = [&] {
        return (SavedProgress(16).progress >= 0.25f ? "past the step, " : "short of it, ") +
               std::to_string(Coins());
    };
    EXPECT_THAT(HeldAfterEachFrame(describe, [&] { ASSERT_GT(PlaceUntilDialog(16), 0); }),
                testing::ElementsAre("short of it, " + std::to_string(before),
                                     "past the step, " + std::to_string(before + 10)));
}

TEST_F(PartCompleted, AReopenedPuzzleShowsNoStepBeforeTheNextThresholdAboveIt) {
    game.SetRemote(KeyRemoteConfig::VqDialogBeforeAdsSettings, Rewards16);
    Open({.pieces = 16});
    for (int step = 0; step < 2; ++step) {
        ASSERT_GT(PlaceUntilDialog(16), 0);
        game.Tap("button_claim");
        game.WaitUntil([&] { return !player.IsPaused(); }, "play", 5);
    }
    const int coins = Coins();
    Open({.pieces = 16});
    ASSERT_GT(PlaceUntilDialog(16), 0);
    EXPECT_GE(std::stoi(game.TextOf("label_title")), 75);
    EXPECT_EQ(Coins(), coins + 10);
}

TEST_F(PartCompleted, NothingInterruptsASetUpWithoutThresholds) {
    Open({.pieces = 16});
    EXPECT_EQ(PlaceUntilDialog(15), 0);
}

}  // namespace
}  // namespace jigsaw
