/*
 * Plays a 400-piece puzzle to its end with mouse input, zooming in and out with the wheel on the
 * way and watching the events the game reports.
 */
#include "features/shell/key_window.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MousePlay : public PuzzleTest {};

TEST_F(MousePlay, TheLargestPuzzleIsFinishedWithTheMouseZoomingWithTheWheel) {
    game.fingerIsMouse = true;
    Open({.pieces = 400});
    const Vector2 middle = game.AreaOf("image_background_assembly").Center();
    // Discards the events of opening, so that the next read holds only what the zoom caused.
    game.TakeEvents();

    game.Wheel(middle, 1);
    game.Seconds(1);
    EXPECT_THAT(game.TakeEvents("game_screen"), ElementsAre(HasSubstr(R"("type":"in")")));
    player.Place(30);
    EXPECT_EQ(player.CountInPlace(), 30);

    game.Wheel(middle, -1);
    game.Seconds(1);
    player.Place(400);
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    EXPECT_THAT(game.TakeEvents("puzzle_finished"), ElementsAre("puzzle_finished"));
}

}  // namespace
}  // namespace jigsaw
