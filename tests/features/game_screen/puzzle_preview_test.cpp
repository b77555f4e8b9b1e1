/*
 * Ticks the preview checkbox of an open 36-piece puzzle and follows the picture from hidden to
 * shown to hidden again. The checkbox state, the picture's area and the reported events are
 * checked on the way. A piece placed at the end shows that the board takes touches again.
 */
#include "engine/render/raw_image.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/puzzle_test.hpp"
#include "ui/components/checkbox_component.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class PuzzlePreview : public PuzzleTest {
protected:
    bool Ticked() { return game.Find("checkbox_preview").GetComponent<CheckboxComponent>()->isChecked; }
};

TEST_F(PuzzlePreview, TickingShowsThePictureOverTheBoardAndAReleaseElsewhereHidesIt) {
    Open({.pieces = 36});
    // Drops the events of opening the puzzle, so that the later counts cover the preview alone.
    game.TakeEvents();
    EXPECT_FALSE(game.IsVisible("image_preview"));

    game.Tap("checkbox_preview");
    game.Seconds(0.5);
    ASSERT_TRUE(game.IsVisible("image_preview"));
    const RawImage* picture = game.Find("image_preview").GetComponent<RawImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->texture, nullptr);
    // The picture must lie exactly over the board; a difference of up to one unit is let through
    // on each side.
    const Rect preview = game.AreaOf("image_preview");
    const Rect board = game.AreaOf("image_background_assembly");
    EXPECT_NEAR(preview.x, board.x, 1);
    EXPECT_NEAR(preview.y, board.y, 1);
    EXPECT_NEAR(preview.width, board.width, 1);
    EXPECT_NEAR(preview.height, board.height, 1);
    EXPECT_TRUE(Ticked());
    game.Frames(2);
    const std::vector<std::string> shown = game.TakeEvents("game_screen");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], MatchesRegex(R"(game_screen \{"preview":\{.*"turn":"on"\}\})"));

    // A release on the board hides it again, without a report.
    game.Tap(Vector2(board.x + board.width / 2, board.y + board.height / 2));
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("image_preview"));
    EXPECT_FALSE(Ticked());
    EXPECT_THAT(game.TakeEvents("game_screen"), ElementsAre());

    // With the picture gone, the pieces can be touched again.
    player.Place(1);
    EXPECT_EQ(player.CountInPlace(), 1);
}

}  // namespace
}  // namespace jigsaw
