/*
 * Drives the background menu of the game screen and checks what a pick leads to: the painted
 * pictures, the ticks, the reported events and the stored id. Most steps are taps on scene ids,
 * followed by some game time before the result is read. Events pile up until TakeEvents removes
 * them, so a test drains the queue before the step it wants to judge. Menu items count from 0
 * while background ids count from 1, so item 2 is background 3. The board has two layers, and
 * which one is visible depends on whether a pick was made since the screen opened.
 */
#include "features/game_screen/game_background.hpp"

#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/shell/key_window.hpp"
#include "support/puzzle_test.hpp"
#include "ui/components/checkbox_component.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAre;

class GameBackground : public PuzzleTest {
protected:
    // The id must name an object that carries a CheckboxComponent, because the pointer is
    // dereferenced directly.
    bool Ticked(std::string_view id) { return game.Find(id).GetComponent<CheckboxComponent>()->isChecked; }

    /// The name of the picture that the visible image of that layer shows.
    std::string Picture(std::string_view id) {
        // A missing Image or an Image without a sprite gives an empty string, so the caller's
        // HasSubstr fails with a message instead of a crash.
        const Image* image = game.Find(id).GetComponent<Image>();
        return image && image->GetSprite() ? image->GetSprite()->name : std::string();
    }

    // Lets half a second of game time pass, so the pick has taken effect when the caller looks.
    void Choose(int index) {
        game.Tap("checkbox_background_item#" + std::to_string(index));
        game.Seconds(0.5);
    }
};

TEST_F(GameBackground, TheChosenBackgroundIsPaintedReportedAndKeptAcrossRuns) {
    Open({.pieces = 36});
    // Before any pick the property holds the word default, although the event below reports the
    // same background as id 1.
    EXPECT_EQ(game.UserProperty("background_id"), "default");
    EXPECT_THAT(Picture("image_background"), testing::HasSubstr("table_teal"));
    EXPECT_FALSE(game.IsVisible("component_menu_background"));
    // Drops the events of opening the puzzle, so the checks below see just those of the menu.
    game.TakeEvents();

    game.Tap("checkbox_background");
    game.Seconds(0.5);
    ASSERT_TRUE(game.IsVisible("component_menu_background"));
    EXPECT_TRUE(Ticked("checkbox_background_item#0"));
    EXPECT_THAT(
        game.TakeEvents("game_screen"),
        ElementsAre(
            R"(game_screen {"background":{"puzzle_id":"spring_grass","size":36,"rotate":"off","background_id":1}})"));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"background_change":"open"})"));

    // The chosen entry cannot be unchecked; another one takes its place, and the menu stays open.
    Choose(0);
    EXPECT_TRUE(Ticked("checkbox_background_item#0"));
    Choose(2);
    EXPECT_FALSE(Ticked("checkbox_background_item#0"));
    EXPECT_TRUE(Ticked("checkbox_background_item#2"));
    EXPECT_TRUE(game.IsVisible("component_menu_background"));
    // The first pick after opening appears on the overlap layer. After the restart below the same
    // picture is on the base layer and the overlap is hidden.
    EXPECT_THAT(Picture("image_background_overlap"), testing::HasSubstr("table_walnut"));
    EXPECT_EQ(game.UserProperty("background_id"), "3");
    // Two items were tapped but one change is reported: the tap on item 0, which was already
    // ticked, sent nothing.
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"background_change":{"background_id":3}})"));

    // The board's pair swapped: its overlap shows now. A release on the board closes the menu.
    EXPECT_FALSE(game.IsVisible("image_background_assembly"));
    const Rect board = game.AreaOf("image_background_assembly_overlap");
    game.Tap(Vector2(board.x + board.width / 2, board.y + board.height / 2));
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("component_menu_background"));
    EXPECT_FALSE(Ticked("checkbox_background"));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"background_change":"close"})"));
    // A piece that lands shows that the board takes input again once the menu is closed.
    player.Place(1);
    EXPECT_EQ(player.CountInPlace(), 1);

    game.Restart();
    game.OpenPuzzle({.pieces = 36});
    EXPECT_EQ(game.UserProperty("background_id"), "3");
    EXPECT_THAT(Picture("image_background"), testing::HasSubstr("table_walnut"));
    EXPECT_FALSE(game.IsVisible("image_background_overlap"));
}

// Each pick is reported, also two in one frame and one of the background already chosen, with the id stored
// last.
TEST_F(GameBackground, EveryPickIsReportedWithTheIdStoredLast) {
    Open({.pieces = 16});
    game.TakeEvents();
    auto& backgrounds = game.Resolve<IServiceGameBackground>();

    // Both calls come before the next frame. Each still gets its own event, but both events carry
    // 3, the id stored by the second call, and none carries 2.
    backgrounds.SetBackground(2);
    backgrounds.SetBackground(3);
    game.Frames(2);
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"background_change":{"background_id":3}})",
                            R"(dialog {"background_change":{"background_id":3}})"));
    EXPECT_EQ(game.UserProperty("background_id"), "3");

    // A direct call with the id already in use is reported, unlike a tap on the ticked item in the
    // menu.
    backgrounds.SetBackground(3);
    game.Frames(2);
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"background_change":{"background_id":3}})"));
}

// A screen built without one layer's picture says which, and paints the rest; play goes on.
TEST_F(GameBackground, AScreenWithoutALayersImageSaysSoAndPaintsTheOthers) {
    // The folder must be set and filled before Open, since the screen is built from the layout
    // found there.
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "windows" / "game");
    std::string layout = ReadFile(ShareFolder() / "assets" / "windows" / "game" / "layout.yaml");
    const std::string tag = "tag: image_background_scroll,";
    // If the tag were spelled differently in the layout, find would give npos and replace would
    // throw out_of_range; this stops the test with a clear failure first.
    ASSERT_NE(layout.find(tag), std::string::npos);
    // The image object stays in the layout, but can no longer be found under the tag that the
    // background looks for.
    layout.replace(layout.find(tag), tag.size(), "tag: image_tray_elsewhere,");
    WriteFile(game.assetFolder / "windows" / "game" / "layout.yaml", layout);

    Open({.pieces = 16});
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::HasSubstr("lacks the background image_background_scroll")));
    EXPECT_THAT(Picture("image_background"), testing::HasSubstr("table_teal"));
    player.Place(1);
    game.Seconds(1);
    EXPECT_EQ(player.CountInPlace(), 1);
}

TEST_F(GameBackground, TheBackKeyPausesOverAnOpenMenuWhichIsStillOpenAfterwards) {
    Open({.pieces = 36});
    game.Tap("checkbox_background");
    game.Seconds(0.5);
    ASSERT_TRUE(game.IsVisible("component_menu_background"));

    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    game.Tap("button_continue");
    game.WaitWindowClosed(KeyWindow::WindowDialogPause);
    game.Seconds(0.5);
    EXPECT_TRUE(game.IsVisible("component_menu_background"));
    EXPECT_TRUE(Ticked("checkbox_background"));

    // A release outside the menu still closes it, and the board takes the pieces again.
    const Rect board = game.AreaOf("image_background_assembly");
    // No background was picked in this test, so the board's base layer is the visible one, not the
    // overlap as after a pick.
    game.Tap(Vector2(board.x + board.width / 2, board.y + board.height / 2));
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("component_menu_background"));
    EXPECT_FALSE(Ticked("checkbox_background"));
    player.Place(1);
    EXPECT_EQ(player.CountInPlace(), 1);
}

TEST_F(GameBackground, TheMenuKeepsThePhonesProportionsInAWideWindow) {
    // This portrait window is the reference: the menu measured in it gives the proportions that
    // the wider windows must keep.
    game.screenSize = {540, 960};
    Open({.pieces = 36});
    game.Tap("checkbox_background");
    game.Seconds(0.5);
    const Rect phone = game.AreaOf("component_menu_background");
    // The menu leaves a margin of 24 on either side: 540 - 48 = 492.
    EXPECT_NEAR(phone.width, 540 - 2 * 24, 1);

    // A menu stretched across a landscape window would hold its few entries in a long empty bar.
    for (const Vector2Int size : {Vector2Int{1280, 800}, Vector2Int{1920, 1080}, Vector2Int{700, 900}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        game.Resize(size);
        game.Seconds(1.5);
        ASSERT_TRUE(game.IsVisible("component_menu_background"));
        const Rect menu = game.AreaOf("component_menu_background");
        // Compares the shape and not the size, so the menu may grow with the window as long as
        // width and height grow together.
        EXPECT_NEAR(menu.width / menu.height, phone.width / phone.height, 0.05);
        EXPECT_NEAR(menu.x + menu.width / 2, size.x / 2.0f, 1);
        // Entry #4 must lie between the menu's edges, so a menu narrowed to keep its shape still
        // holds its entries.
        const Rect last = game.AreaOf("checkbox_background_item#4");
        EXPECT_GE(last.x, menu.x);
        EXPECT_LE(last.x + last.width, menu.x + menu.width);
    }
}

TEST_F(GameBackground, TheMenuCannotBeOpenedWhenTheRemoteSwitchIsOff) {
    // Given before the puzzle opens, so the screen comes up with the setting in place. The button
    // is hidden together with the menu, which leaves nothing to tap.
    game.SetRemote("vq_screen_game_settings", "background_change: {active: false}");
    Open({.pieces = 16});
    EXPECT_FALSE(game.IsVisible("checkbox_background"));
    EXPECT_FALSE(game.IsVisible("component_menu_background"));
}

}  // namespace
}  // namespace jigsaw
