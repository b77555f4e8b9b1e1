/*
 * Minimizes and restores the game to see when a returning player is greeted and what the answer
 * does to play. The first group of tests puts a double in the dialog's place, so that each test
 * decides whether it is ready and when and how it answers. The last group calls the game's own
 * dialog directly and checks its text, its answers and its events.
 */
#include "features/game_screen/welcome_back.hpp"

#include <optional>
#include <stdexcept>
#include <string>

#include "ecs/world/runner_world.hpp"
#include "engine/task/task.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/shell/key_window.hpp"
#include "levels/service_levels.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

/// Its interstitial is ready as the test says, and its answer comes when the test gives it.
class DialogFocusExpand final : public ICommandShowDialogFocusExpand {
public:
    bool ready = true;
    int shown = 0;
    // Empty until the first Invoke, so a test must know that the dialog was shown before it
    // reaches through it; hence the ASSERT on shown ahead of each answer.
    std::optional<TaskSource<std::optional<std::string>>> answer;

    bool IsReady() const override { return ready; }
    const ConfigShowDialogFocusExpand& GetKeyResponse() const override { return _config; }
    // Each call replaces the source with a fresh one, so a second greeting waits for its own
    // answer and is not ended by the first. The task stays open until the test sets a result or an
    // exception.
    Task<std::optional<std::string>> Invoke(ModelLevel, StateLevelProgress, bool) override {
        ++shown;
        answer.emplace();
        return answer->GetTask();
    }

private:
    ConfigShowDialogFocusExpand _config;
};

class WelcomeBackTest : public PuzzleTest {
protected:
    WelcomeBackTest() {
        game.installProject = [this](Container& project) {
            // Only the world's systems get the double; the game's own dialog stays bound for the rest.
            project.BindInstance<ICommandShowDialogFocusExpand>(dialog).OnlyFor<IEcsSystem>();
        };
    }

    // The frames in between let the game notice each change; without them the two calls could pass
    // as no absence at all.
    void LeaveAndReturn() {
        game.SetMinimized(true);
        game.Frames(2);
        game.SetMinimized(false);
        game.Frames(3);
    }

    static bool IsPlaying() { return SceneContainer().Resolve<IRunnerWorld>().IsActive(); }

    DialogFocusExpand dialog;
};

TEST_F(WelcomeBackTest, AReturnIsGreetedAndPlayGoesOnAfterContinueOrAFailedDialog) {
    Open();
    game.SetMinimized(true);
    game.Frames(3);
    // Nothing is asked while the game is still away: the greeting belongs to the return.
    EXPECT_EQ(dialog.shown, 0);
    game.SetMinimized(false);
    game.Frames(3);
    ASSERT_EQ(dialog.shown, 1);
    EXPECT_FALSE(IsPlaying());
    dialog.answer->TrySetResult(dialog.GetKeyResponse().keyActionContinue);
    game.Frames(3);
    EXPECT_TRUE(IsPlaying());

    LeaveAndReturn();
    ASSERT_EQ(dialog.shown, 2);
    // A dialog that fails must not leave the puzzle paused. The failure is logged as one error,
    // which is taken here so that it counts as expected.
    dialog.answer->TrySetException(std::make_exception_ptr(std::runtime_error("no dialog")));
    game.Frames(3);
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // With the dialog not ready the count stays at 2 and play simply goes on.
    dialog.ready = false;
    LeaveAndReturn();
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(WelcomeBackTest, TheTimeAwayInAFullScreenAdIsNoAbsence) {
    // No interstitial as the puzzle starts; one later.
    game.SetRemote("vq_ad_settings",
                   "{interstitial_settings: {need_puzzles_complete: 0}, map_placements_active: "
                   "{inter_screen_game_start_first: false, inter_screen_game_start_continue: false}}");
    Open();
    auto& ads = game.Resolve<ICommandShowAdFullscreen>();
    game.WaitUntil(
        [&] { return ads.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterDialogBeforeAds); },
        "an interstitial");
    // The task is kept and awaited only after the close button is tapped, because it cannot finish
    // while the ad is still on view.
    Task<ResultShowAdFullscreen> show =
        ads.ShowAd(KeyAdFormat::Interstitial, ViewModelAd(KeyAdPlacement::InterDialogBeforeAds));
    game.WaitVisible("button_ad_close");
    // The player also leaves while the ad is on view.
    LeaveAndReturn();
    game.Frames(2);
    game.Tap("button_ad_close");
    EXPECT_TRUE(game.Await(show).IsResultSuccess());
    game.Frames(3);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_TRUE(IsPlaying());

    // The count goes from 0 to 1: the absence during the ad is neither greeted late nor does it
    // silence the next one.
    LeaveAndReturn();
    EXPECT_EQ(dialog.shown, 1) << "a return after the ad is greeted as ever";
}

TEST_F(WelcomeBackTest, ExitLeavesThePuzzle) {
    Open();
    LeaveAndReturn();
    ASSERT_EQ(dialog.shown, 1);
    dialog.answer->TrySetResult(dialog.GetKeyResponse().keyActionExit);
    // Leaving is seen by the runner no longer having a world, which takes some frames, so the test
    // waits for it.
    game.WaitUntil([] { return !SceneContainer().Resolve<IRunnerWorld>().World(); }, "the puzzle's end");
}

class DialogFocusExpandTest : public PuzzleTest {
protected:
    // Asks the game's own dialog, as this fixture installs no double. With force false it may
    // decline when no ad is ready; with force true it shows the window regardless.
    Task<std::optional<std::string>> Invoke(bool force) {
        const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel("spring_grass");
        return game.Resolve<ICommandShowDialogFocusExpand>().Invoke(
            level, StateLevelProgress{.cuttingId = "classic_36", .progress = 0.4f}, force);
    }
};

TEST_F(DialogFocusExpandTest, EitherAnswerIsReportedAndFollowedByTheInterstitialRequest) {
    Open();
    game.TakeEvents();
    // No interstitial is ready for a new player: nothing shows, nothing is sent.
    ASSERT_FALSE(game.Resolve<ICommandShowDialogFocusExpand>().IsReady());
    const Task<std::optional<std::string>> idle = Invoke(false);
    ASSERT_TRUE(idle.IsCompleted());
    // An empty answer, which is not the none of a window that could not be shown.
    EXPECT_EQ(idle.Result(), std::optional<std::string>(""));
    EXPECT_THAT(game.TakeEvents("dialog"), testing::ElementsAre());

    // The key is made a std::string, so the comparisons below go by text and not by pointer.
    for (const std::string key : {"button_exit", "button_continue"}) {
        const Task<std::optional<std::string>> answer = Invoke(true);
        game.WaitWindow(KeyWindow::WindowDialogFocusExpand);
        // The progress of 0.4 given in Invoke is shown to the player as 40%.
        EXPECT_THAT(game.TextOf(KeyWindow::WindowDialogFocusExpand), testing::HasSubstr("40%"));
        game.Tap(key);
        game.WaitUntil([&] { return answer.IsCompleted(); }, "the answer");
        EXPECT_EQ(answer.Result(), key);
        game.WaitWindowClosed(KeyWindow::WindowDialogFocusExpand);
        const std::string said = key == "button_exit" ? "exit" : "continue";
        EXPECT_THAT(game.TakeEvents("dialog"),
                    testing::ElementsAre(R"(dialog {"dialog_game_expand_game":"open"})",
                                         R"(dialog {"dialog_game_expand_game":")" + said + R"("})"));
    }
}

}  // namespace
}  // namespace jigsaw
