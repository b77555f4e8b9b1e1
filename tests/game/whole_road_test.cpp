/*
 * Plays one long session of the game through its windows: the daily puzzle, its coins, the next
 * puzzle, a quit and a resume. The fixture's helpers wait until a window has closed or a scene is
 * active before the next step, so a tap never races a transition. Every step builds on the one
 * before it, and the second half relies on what the first left behind when the game quit.
 */
#include <limits>

#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

/// The main road, by touches alone: pick, assemble, get coins, next puzzle, quit, resume.
class WholeRoad : public PuzzleTest {
protected:
    WholeRoad() { game.screenSize = {540, 960}; }

    int Balance() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    void PlayFromTheStartScreen() {
        game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
        game.Tap("button_play");
        game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
        WaitForTheGame();
    }

    void WaitForTheGame() {
        game.WaitUntil(
            [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
        // The scene is active and the load screen gone, and one more second passes before the
        // pieces are touched.
        game.Seconds(1);
    }
};

TEST_F(WholeRoad, FromHomeThroughAPuzzleAndItsCoinsToTheNextOneAndBackToItAfterAQuit) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("daily_tab");
    game.Seconds(1);
    game.Tap("today_daily");
    PlayFromTheStartScreen();
    // Read before any piece is placed, so the later comparison sees what finishing the puzzle
    // brought.
    const int before = Balance();

    // A count above that of any puzzle places all the pieces, which brings up the final screen.
    player.Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(3);
    EXPECT_GT(Balance(), before);
    EXPECT_EQ(game.TextOf("WindowScreenGameFinal/label_coins"), std::to_string(Balance()));

    game.Tap("button_next");
    PlayFromTheStartScreen();
    // Three pieces leave the puzzle unfinished, so there is progress to offer after the restart.
    player.Place(3);
    game.Seconds(1);
    ASSERT_EQ(player.CountInPlace(), 3);
    game.Quit();

    // The next start offers the day's reward, then the puzzle left in progress.
    game.Start();
    game.WaitWindow(KeyWindow::WindowDialogDailyReward);
    game.Tap("WindowDialogDailyReward/button_claim");
    game.WaitWindowClosed(KeyWindow::WindowDialogDailyReward);
    game.WaitWindow(KeyWindow::WindowDialogOfferContinueLevel);
    game.Tap("WindowDialogOfferContinueLevel/button_confirm");
    WaitForTheGame();
    EXPECT_EQ(player.CountInPlace(), 3);

    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Tap("button_exit");
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);
}

}  // namespace
}  // namespace jigsaw
