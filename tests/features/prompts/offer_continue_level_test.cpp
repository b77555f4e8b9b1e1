#include "features/prompts/offer_continue_level.hpp"

#include <gmock/gmock.h>

#include "engine/reflect/serialize.hpp"
#include "features/levels/records/service_level_history.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "levels/service_levels.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OfferContinueLevel : public PuzzleTest {
protected:
    OfferContinueLevel() {
        game.SetRemote("vq_dialog_settings",
                       "{dialog_list: {offer_continue_level: {active: true, priority: 1}}}");
        game.SetRemote("vq_dialog_puzzle_continue_last",
                       "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 0}");
    }

    /// One puzzle finished, and the newest one half done.
    void LeaveOneHalfDone() {
        Open({.pieces = 16, .levelId = "boats_at_sunset"});
        player.Place(16);
        game.Seconds(2);
        Open({.pieces = 16, .levelId = "marigold"});
        player.Place(5);
        game.Seconds(1);
    }

    std::vector<std::string> OfferEvents() {
        std::vector<std::string> events = game.TakeEvents("dialog");
        std::erase_if(events, [](const std::string& event) {
            return !event.starts_with(R"(dialog {"puzzle_continue_last")");
        });
        return events;
    }

    void RestartAndSettle() {
        game.Restart();
        game.WaitProjectInitialized();
        game.Seconds(3);
        game.TakeEvents();
    }
};

TEST_F(OfferContinueLevel, OffersTheNewestUnfinishedPuzzleAndResumesItWithoutAClose) {
    LeaveOneHalfDone();
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})"));

    game.Tap("WindowDialogOfferContinueLevel/button_confirm");
    game.WaitUntil(
        [&] {
            try {
                return player.CountInPlace() == 5 && !player.IsPaused();
            } catch (const DriverError&) {
                return false;
            }
        },
        "the resumed board");
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"puzzle_continue"})"));
}

TEST_F(OfferContinueLevel, DecliningClosesItAndTooFewCompletedPuzzlesOfferNothing) {
    LeaveOneHalfDone();
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})",
                                           R"(dialog {"puzzle_continue_last":"close"})"));

    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 2, duration_show_loading_after_open_sec: 0}");
    RestartAndSettle();
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogOfferContinueLevel)));
    EXPECT_THAT(OfferEvents(), IsEmpty());
}

TEST_F(OfferContinueLevel, OnceTheNewestPuzzleIsFinishedAnOlderHalfDoneOneIsNotOffered) {
    Open({.pieces = 16, .levelId = "marigold"});
    player.Place(5);
    Open({.pieces = 16, .levelId = "boats_at_sunset"});
    player.Place(16);
    RestartAndSettle();
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogOfferContinueLevel)));
    EXPECT_THAT(OfferEvents(), IsEmpty());

    // Nor from a save that kept a longer history, which still names the half-done one.
    game.Resolve<IStorage<ContainerStatesHistories>>().Set(
        "LevelHistory", FromJson<ContainerStatesHistories>(
                            R"({"e":{"HistoryStarted":{"e":[{"c":"classic_16","id":"marigold","mr":false},)"
                            R"({"c":"classic_16","id":"boats_at_sunset","mr":false}]}}})"));
    RestartAndSettle();
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogOfferContinueLevel)));
    EXPECT_THAT(OfferEvents(), IsEmpty());
}

TEST_F(OfferContinueLevel, AStartGivenUpOnOffersThePuzzleAgain) {
    LeaveOneHalfDone();
    // Its picture never comes, and the player gives up waiting.
    game.SetRemote("vq_texture_level",
                   "{configs: {regular: {url_image_template: 'content://none/{1}_{2}.jpg'}}}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(0.5);
    const std::string progress = game.TextOf("WindowDialogOfferContinueLevel/label_progress");
    game.Tap("WindowDialogOfferContinueLevel/button_confirm");
    game.WaitVisible("WindowScreenLoad/button_cancel");
    game.Tap("WindowScreenLoad/button_cancel");

    // The same puzzle, with all that the dialog showed of it.
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    EXPECT_EQ(game.TextOf("WindowDialogOfferContinueLevel/label_progress"), progress);
    EXPECT_TRUE(game.IsVisible("WindowDialogOfferContinueLevel/button_confirm"));
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})",
                                           R"(dialog {"puzzle_continue_last":"close"})"));
}

TEST_F(OfferContinueLevel, AnOfferThatCannotShowAnswersNoAndLeavesTheOneUpBe) {
    LeaveOneHalfDone();
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.TakeEvents();

    // The dialog is up already, so this one gets no window of its own.
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel("marigold");
    EXPECT_FALSE(game.Await(game.Resolve<ICommandShowDialogOfferContinueLevel>().Invoke(level)));
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})",
                                           R"(dialog {"puzzle_continue_last":"close"})"));
    game.Seconds(1);
    EXPECT_TRUE(game.IsVisible("WindowDialogOfferContinueLevel/button_confirm"));
}

TEST_F(OfferContinueLevel, ItsSpinnerWaitsForTheStartsAdOnlyWhileThatIsMissing) {
    LeaveOneHalfDone();
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
    game.SetRemote("vq_dialog_settings",
                   "{dialog_list: {offer_continue_level: {active: true, priority: 1, show_once: false}}}");
    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 4}");
    const std::string spinner = "WindowDialogOfferContinueLevel/spinner";

    // The ad comes just after the dialog: the spinner goes with the next poll of the placements, and does
    // not wait on.
    game.AddSettings("ads: {loadSec: 0}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1.5);
    EXPECT_FALSE(game.IsVisible(spinner));
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);

    // The ad comes late: the spinner goes once the polled placement tells so, long before its wait ends.
    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 20}");
    game.AddSettings("ads: {loadSec: 4}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(0.5);
    EXPECT_TRUE(game.IsVisible(spinner));
    game.Seconds(6);
    EXPECT_FALSE(game.IsVisible(spinner));
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);

    // No ad comes: the spinner waits as long as the configuration says, and no longer.
    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 4}");
    game.AddSettings("ads: {fill: false}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    EXPECT_TRUE(game.IsVisible(spinner));
    game.Seconds(4);
    EXPECT_FALSE(game.IsVisible(spinner));
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);

    // Nor would the rules show one yet: there is nothing to wait for.
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 9, cooldown_sec: 0}}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible(spinner));
}

}  // namespace
}  // namespace jigsaw
