/*
 * Presses the button that sends loose pieces back to the tray, with its confirmation dialog,
 * without it, and with the button switched off. The first two cases start from the same board: two
 * loose pieces, a joined pair and a fixed corner. They compare the tray before and after a press,
 * so a piece that should have stayed, or one that got lost, shows up in the count. The reported
 * events tell which way each press went.
 */
#include <string>
#include <vector>

#include "engine/core/pools.hpp"
#include "features/shell/key_window.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// On a 6 x 6 puzzle, 14 and 15 are inner neighbours and 0 is a corner.
class ReturnButton : public PuzzleTest {
protected:
    ReturnButton() { game.screenSize = {540, 960}; }

    /// Two loose pieces, a pair joined on the board and a corner fixed in its place.
    void LayOutTheBoard() {
        Open();
        // One shift for both neighbours keeps them in the right position to each other, so they
        // join, yet away from their own places, so the pair is not fixed on the board.
        const Vector2 shift{0.08f, -0.06f};
        Bring(14, ExtensionsCore::GetBindPosition(player.Piece(14)) + shift);
        Bring(15, ExtensionsCore::GetBindPosition(player.Piece(15)) + shift);
        ASSERT_THAT(player.GroupOf(14), ElementsAre(14, 15));
        Bring(0, ExtensionsCore::GetBindPosition(player.Piece(0)));
        ASSERT_EQ(player.CountInPlace(), 1);
        Bring(21, {0.8f, 0.2f});
        Bring(7, {0.2f, 0.7f});
        game.Frames(30);
    }

    // Answers the dialog with the given button. Waiting for the window first proves that it was
    // asked at all, and the second at the end gives the pieces time to reach the tray before the
    // caller counts them.
    void Answer(const std::string& button) {
        game.WaitWindow(KeyWindow::WindowDialogConfirmation);
        EXPECT_TRUE(player.IsPaused());
        game.Tap(std::string(KeyWindow::WindowDialogConfirmation) + "/" + button);
        game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
        game.Seconds(1);
    }

    // The last pieces of the tray, in tray order. The count must not exceed the number of pieces
    // in the tray, or the range would begin before the list does.
    std::vector<int> LastInTray(int count) const {
        const std::vector<int> order = TrayOrder();
        return {order.end() - count, order.end()};
    }
};

TEST_F(ReturnButton, OnlyLooseIdlePiecesGoBackAndOnlyOnceThePlayerAgrees) {
    LayOutTheBoard();
    const int inTray = Tray().GetItemsCount();
    game.TakeEvents();
    // The pool's counters are running totals, so they are read before the first press and only the
    // differences are compared later.
    const PoolCounters listsBefore = PoolList<EcsEntity>::Internal().Counters();

    game.Tap("button_return_puzzles");
    Answer("button_cancel");
    EXPECT_FALSE(player.IsPaused());
    EXPECT_EQ(Tray().GetItemsCount(), inTray);

    game.Tap("button_return_puzzles");
    Answer("button_confirm");
    EXPECT_FALSE(player.IsPaused());
    // Two pieces more are 7 and 21. The pair 14 and 15 and the corner 0 stay on the board, and the
    // order in which the two return is left open.
    ASSERT_EQ(Tray().GetItemsCount(), inTray + 2);
    EXPECT_THAT(LastInTray(2), UnorderedElementsAre(7, 21));
    EXPECT_THAT(player.GroupOf(14), ElementsAre(14, 15));
    EXPECT_EQ(player.CountInPlace(), 1);

    // With nothing loose left, a press asks nothing.
    game.Tap("button_return_puzzles");
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible(KeyWindow::WindowDialogConfirmation));
    EXPECT_FALSE(player.IsPaused());
    // Each press borrowed its list of pieces, and each gave it back: the refused, the agreed and the empty
    // one.
    const PoolCounters lists = PoolList<EcsEntity>::Internal().Counters();
    // Three presses borrow at least three lists; other code may borrow from the same pool
    // meanwhile, so more is accepted. Equal differences mean that none of them is still out.
    EXPECT_GE(lists.spawned - listsBefore.spawned, 3);
    EXPECT_EQ(lists.despawned - listsBefore.despawned, lists.spawned - listsBefore.spawned);

    EXPECT_THAT(game.TakeEvents("game_screen"), ElementsAre(R"(game_screen {"return":"open_dialog"})",
                                                            R"(game_screen {"return":"open_dialog"})",
                                                            R"(game_screen {"return":"nothing_to_return"})"));
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"return_pieces":"open"})", R"(dialog {"return_pieces":"close"})",
                            R"(dialog {"return_pieces":"open"})", R"(dialog {"return_pieces":"return"})"));
}

TEST_F(ReturnButton, WithoutItsDialogAPressReturnsAtOnce) {
    game.SetRemote("vq_screen_game_settings", "{return_puzzles: {active: true, dialog_show: false}}");
    LayOutTheBoard();
    const int inTray = Tray().GetItemsCount();
    game.TakeEvents();

    game.Tap("button_return_puzzles");
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible(KeyWindow::WindowDialogConfirmation));
    ASSERT_EQ(Tray().GetItemsCount(), inTray + 2);
    EXPECT_THAT(LastInTray(2), UnorderedElementsAre(7, 21));
    // Without the dialog the press reports its success itself, where the other way reports the
    // opening here and the outcome among the dialog events.
    EXPECT_THAT(game.TakeEvents("game_screen"), ElementsAre(R"(game_screen {"return":"successful"})"));
    EXPECT_THAT(game.TakeEvents("dialog"), IsEmpty());
}

TEST_F(ReturnButton, IsNotOfferedWhenTheRemoteSideTurnsItOff) {
    game.SetRemote("vq_screen_game_settings", "{return_puzzles: {active: false, dialog_show: true}}");
    Open();
    game.Frames(5);
    EXPECT_FALSE(game.IsVisible("button_return_puzzles"));
}

}  // namespace
}  // namespace jigsaw
