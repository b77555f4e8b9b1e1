/*
 * Tests the offer to resume the newest unfinished puzzle, which comes up when the game is started
 * again. Most tests leave a known history behind, one puzzle finished and a newer one half done,
 * then restart and answer the dialog. They check which board comes back and which events are sent,
 * including when the start is given up or the window is already taken. The last two tests time the
 * spinner that holds the confirm button back while an ad may still come.
 */
#include "features/prompts/offer_continue_level.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "features/shell/key_window.hpp"
#include "levels/service_levels.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_navigation.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OfferContinueLevel : public PuzzleTest {
protected:
    // The offer needs one finished puzzle here, which LeaveOneHalfDone() supplies, and the
    // spinner's wait is zero, so the tests that do not concern the spinner can tap confirm at
    // once.
    OfferContinueLevel() {
        game.SetRemote("vq_dialog_settings",
                       "{dialog_list: {offer_continue_level: {active: true, priority: 1}}}");
        game.SetRemote("vq_dialog_puzzle_continue_last",
                       "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 0}");
    }

    /// One puzzle finished, and the newest one half done.
    void LeaveOneHalfDone(bool rotation = false) {
        // The order matters: the finished puzzle comes first so that the half-done one, 5 pieces
        // of 16, is the newest. The finished one also meets the required count of one.
        Open({.pieces = 16, .levelId = "boats_at_sunset"});
        player.Place(16);
        game.Seconds(2);
        Open({.pieces = 16, .rotation = rotation, .levelId = "marigold"});
        player.Place(5);
        game.Seconds(1);
    }

    std::vector<std::string> OfferEvents() {
        // This takes the events of other dialogs too and throws them away, so a later call will
        // not find them.
        std::vector<std::string> events = game.TakeEvents("dialog");
        std::erase_if(events, [](const std::string& event) {
            return !event.starts_with(R"(dialog {"puzzle_continue_last")");
        });
        return events;
    }

    // For restarts that should bring no offer: there is no window to wait for, so a fixed three
    // seconds gives an unwanted one time to appear.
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
            // While the scene changes there may be no board to ask, and the driver then throws.
            // That counts as "not yet", so the wait goes on until the board is there.
            try {
                return player.CountInPlace() == 5 && !player.IsPaused();
            } catch (const DriverError&) {
                return false;
            }
        },
        "the resumed board");
    // Exactly one event: confirming closes the window, but must not be reported as a close as
    // well.
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"puzzle_continue"})"));
}

// A run is saved under its set-up: resumed on another, its board would be a new one.
TEST_F(OfferContinueLevel, AHalfDoneTurnedPuzzleIsResumedTurnedWithItsBoard) {
    LeaveOneHalfDone(true);
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Tap("WindowDialogOfferContinueLevel/button_confirm");
    game.WaitUntil(
        [&] {
            try {
                return player.CountInPlace() == 5 && player.IsAtRest();
            } catch (const DriverError&) {
                return false;
            }
        },
        "the resumed board");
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

    // One puzzle has been finished, so asking for two puts the offer just out of reach while the
    // half-done puzzle is still there.
    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 2, duration_show_loading_after_open_sec: 0}");
    RestartAndSettle();
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogOfferContinueLevel)));
    EXPECT_THAT(OfferEvents(), IsEmpty());
}

TEST_F(OfferContinueLevel, OnceTheNewestPuzzleIsFinishedAnOlderHalfDoneOneIsNotOffered) {
    // The reverse of the usual history: the half-done puzzle is now the older one, and the puzzle
    // finished after it is the newest.
    Open({.pieces = 16, .levelId = "marigold"});
    player.Place(5);
    Open({.pieces = 16, .levelId = "boats_at_sunset"});
    player.Place(16);
    RestartAndSettle();
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogOfferContinueLevel)));
    EXPECT_THAT(OfferEvents(), IsEmpty());
}

TEST_F(OfferContinueLevel, AStartGivenUpOnOffersThePuzzleAgain) {
    LeaveOneHalfDone();
    // Its picture never comes, and the player gives up waiting.
    game.AddSettings("content: {behaviour: Stall}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(0.5);
    // Kept from the first showing, to compare with the dialog that comes back after the start is
    // given up.
    const std::string progress = game.TextOf("WindowDialogOfferContinueLevel/label_progress");
    game.Tap("WindowDialogOfferContinueLevel/button_confirm");
    game.WaitVisible("WindowScreenLoad/button_cancel");
    game.Tap("WindowScreenLoad/button_cancel");
    // The load is given up within about two seconds: the next look for its cancellation, then the queue's.
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);

    // The same puzzle, with all that the dialog showed of it.
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    EXPECT_EQ(game.TextOf("WindowDialogOfferContinueLevel/label_progress"), progress);
    EXPECT_TRUE(game.IsVisible("WindowDialogOfferContinueLevel/button_confirm"));
    game.Tap("WindowDialogOfferContinueLevel/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(1);
    // One open and one close for two showings: neither the abandoned start nor the dialog's return
    // is reported.
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})",
                                           R"(dialog {"puzzle_continue_last":"close"})"));
}

TEST_F(OfferContinueLevel, AnOfferThatCannotShowAnswersNoAndLeavesTheOneUpBe) {
    LeaveOneHalfDone();
    game.Restart();
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    // Clears the first dialog's "open", so the pair checked below belongs to the second offer
    // alone.
    game.TakeEvents();

    // The dialog is up already, so this one gets no window of its own.
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel("marigold");
    // Awaiting the answer shows that the call ends by itself, with false, and does not wait for
    // the dialog that is already up.
    EXPECT_FALSE(game.Await(game.Resolve<ICommandShowDialogOfferContinueLevel>().Invoke(level)));
    EXPECT_THAT(OfferEvents(), ElementsAre(R"(dialog {"puzzle_continue_last":"open"})",
                                           R"(dialog {"puzzle_continue_last":"close"})"));
    game.Seconds(1);
    EXPECT_TRUE(game.IsVisible("WindowDialogOfferContinueLevel/button_confirm"));
}

TEST_F(OfferContinueLevel, ItsSpinnerWaitsForTheStartsAdOnlyWhileThatIsMissing) {
    LeaveOneHalfDone();
    // Replaces the fixture's setting with show_once off, because the offer has to come up again in
    // each of the four cases.
    game.SetRemote("vq_dialog_settings",
                   "{dialog_list: {offer_continue_level: {active: true, priority: 1, show_once: false}}}");
    struct Case {
        const char* what;
        const char* ads;
        int waitSec;
        int puzzlesBeforeAds;
        /// Seconds on, and whether the spinner shows then.
        std::vector<std::pair<double, bool>> shown;
    };
    const Case cases[] = {
        {"an ad just after the dialog goes with the next poll of the placements",
         "{loadSec: 0, fill: true}",
         4,
         0,
         {{1.5, false}}},
        {"a late ad goes as it comes, long before the wait ends",
         "{loadSec: 4, fill: true}",
         20,
         0,
         {{0.5, true}, {6, false}}},
        {"no ad is waited for as long as the configuration says",
         "{loadSec: 4, fill: false}",
         4,
         0,
         {{1, true}, {4, false}}},
        {"an ad that the rules would not show yet is not waited for", "{fill: false}", 4, 9, {{0.5, false}}},
    };
    // Each case sets its remote values and ad settings before the restart, so the new start runs
    // under them.
    for (const Case& c : cases) {
        game.SetRemote(
            "vq_ad_settings",
            fmt::format("{{interstitial_settings: {{need_puzzles_complete: {}, cooldown_sec: 0}}}}",
                        c.puzzlesBeforeAds));
        game.SetRemote(
            "vq_dialog_puzzle_continue_last",
            fmt::format("{{need_puzzles_complete: 1, duration_show_loading_after_open_sec: {}}}", c.waitSec));
        game.AddSettings(std::string("ads: ") + c.ads);
        game.Restart();
        game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
        for (const auto& [seconds, shown] : c.shown) {
            game.Seconds(seconds);
            ASSERT_EQ(game.IsVisible("WindowDialogOfferContinueLevel/spinner/arc"), shown) << c.what;
            // A hidden spinner has no turning to check. A visible one must change its angle within
            // 0.2 seconds.
            if (!shown) continue;
            const RectTransform& arc = game.Find("WindowDialogOfferContinueLevel/spinner/arc").Transform();
            const float turn = arc.LocalRotation();
            game.Seconds(0.2);
            EXPECT_NE(arc.LocalRotation(), turn) << c.what << ": the spinner stands still";
        }
        // Declining leaves the half-done puzzle unfinished, so the next case has it to offer
        // again.
        game.Tap("WindowDialogOfferContinueLevel/button_cancel");
        game.WaitWindowClosed(KeyWindow::WindowDialogOfferContinueLevel);
    }
}

// A view model passed again starts the wait again; the wait of the earlier pass must not end it early.
TEST_F(OfferContinueLevel, ItsSpinnerWaitsFromTheLastPassOfItsViewModel) {
    LeaveOneHalfDone();
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
    game.SetRemote("vq_dialog_puzzle_continue_last",
                   "{need_puzzles_complete: 1, duration_show_loading_after_open_sec: 4}");
    game.AddSettings("ads: {loadSec: 4, fill: false}");
    game.Restart();
    WindowBase& dialog = game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Seconds(2);
    // With a wait of 4 seconds, the first would end at 4 and the one started here at 2 ends at 6.
    // The spinner must still show at 5 and be gone at 6.5. No ad is ever filled, so none can cut
    // the wait short.
    ServiceNavigation::TryUpdateViewModelInWindow(&dialog);
    game.Seconds(3);
    EXPECT_TRUE(game.IsVisible("WindowDialogOfferContinueLevel/spinner/arc"));
    game.Seconds(1.5);
    EXPECT_FALSE(game.IsVisible("WindowDialogOfferContinueLevel/spinner/arc"));
}

}  // namespace
}  // namespace jigsaw
