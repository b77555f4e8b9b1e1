/*
 * Drives the piece tray through simulated touches on a 540 by 960 screen and compares its order,
 * scroll position and sounds, and the place of the piece in hand, with worked-out values. A test
 * opens a puzzle, reads TrayOrder as its baseline, moves the pointer, lets game time pass and then
 * looks again. The waits matter, because layout, scrolling and drops are judged after they have
 * settled. Screen y grows upwards, so the tray lies at small y, a point at y 500 is over the board
 * and a negative y is below the window.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/transformable/transformable.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TrayTest : public PuzzleTest {
protected:
    // The size is set in the constructor so that it is in place before a test calls Open. The
    // pixel values expected below, such as 189 and 94.5, hold for this width.
    TrayTest() { game.screenSize = {540, 960}; }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const PlayedSound& sound : game.PlayedSounds()) {
            // sizeof counts the terminating null, so it gives 7, the length of "sounds/" with its
            // slash. "sounds/s_puzzle_return" therefore becomes "s_puzzle_return". Clips without
            // the s_ prefix are left out.
            if (sound.clip.starts_with("sounds/s_")) clips.push_back(sound.clip.substr(sizeof "sounds"));
        }
        return clips;
    }

    int CountHeld() const {
        return player.World().Filter().With<MarkerPuzzle, ComponentPointerDragging>().Count();
    }

    // Moves the pointer without pressing or releasing it, then waits long enough for the tray to
    // open, move or close its gap. Call it while a piece is held.
    void Hover(Vector2 point) {
        game.TouchMove(point);
        game.Seconds(0.2);
    }
};

TEST_F(TrayTest, TheBoardFitsAboveTheTrayInTallAndWideWindows) {
    Open({.pieces = 400});
    EXPECT_NEAR(Tray().GetSizeViewPuzzle().x, 189, 0.1);
    // The spacing is half an item: 189 / 2 = 94.5. The tray height expected below, 283.5, is three
    // such spacings, and it stays the same in all three windows.
    EXPECT_NEAR(Tray().Params.ContentSpacing, 94.5, 0.1);

    for (const Vector2Int size : {Vector2Int{540, 960}, {1280, 800}, {400, 1000}}) {
        game.Resize(size);
        game.Seconds(1.2);
        const auto& [layout] = player.World().Filter().With<MarkerLayout>().First().Get<MarkerLayout>();
        EXPECT_EQ(layout->RectLayout().Object().Name(), size.x > size.y ? "layout_wide" : "layout_tall");
        const Rect tray = game.AreaOf("image_background_scroll");
        const Rect board = game.AreaOf("image_background_assembly");
        EXPECT_NEAR(Tray().Transform().Height(), 283.5, 0.1);
        EXPECT_NEAR(tray.width, size.x, 0.1);
        EXPECT_NEAR(board.width, board.height, 0.1);
        EXPECT_NEAR(board.Center().x, size.x / 2.0, 0.1);
        EXPECT_GT(board.YMin(), tray.YMax());
        EXPECT_LT(board.YMax(), size.y);
        // The bar keeps to its own row of the layout, above the board.
        EXPECT_GE(game.AreaOf("component_appbar").YMin(), board.YMax() - 0.5);
        // In the 400 by 1000 window the width is the smaller limit as long as the tray takes less
        // than 600, so the board must be wider than 0.85 * 400 = 340.
        EXPECT_GT(board.width, 0.85 * std::min<float>(size.x, size.y - tray.height));
        // The puzzle has 400 pieces, so a count below 14 shows that item entities exist for the
        // places near the viewport and not for the whole list.
        EXPECT_LT(player.World().Filter().With<MarkerScrollPuzzlesItem>().Count(), 14);
    }
}

TEST_F(TrayTest, AnItemShowsEachPieceAtThatPiecesOwnImageSize) {
    Open({.pieces = 36});
    // Gathers the image sizes over all calls of check. Without the final demand for more than one
    // size, the test would also pass if all the images seen had the same size.
    std::set<std::pair<int, int>> sizes;
    const auto check = [&] {
        int checked = 0;
        for (const ViewHolderScrollItemPuzzle* holder : Tray().GetVisibleViewHolders()) {
            const ViewPuzzle& view = *holder->ViewItem->viewPuzzle;
            // Holders with no image or an inactive view are skipped, which is why check returns
            // its count: a pass that skipped them all must fail and not succeed silently.
            if (!view.ViewModelPuzzleImage || !view.Object().ActiveInHierarchy()) continue;
            const IViewModelPuzzleImage& image = *view.ViewModelPuzzleImage;
            // One scale, taken from the width of the cell, serves both axes. With a view 189 wide
            // and a cell of 100 pixels it is 1.89, so an image 140 pixels wide, tabs included,
            // must be shown 264.6 wide.
            const float scale = view.Size().x / static_cast<float>(image.CellSizePx().x);
            const Vector2 shown = view.ViewImagePuzzle().rawImage->Transform().SizeDelta();
            EXPECT_NEAR(shown.x, static_cast<float>(image.ImageSizePx().x) * scale, 0.01f);
            EXPECT_NEAR(shown.y, static_cast<float>(image.ImageSizePx().y) * scale, 0.01f);
            sizes.insert({image.ImageSizePx().x, image.ImageSizePx().y});
            ++checked;
        }
        return checked;
    };
    EXPECT_GT(check(), 0);
    // Scrolling on gives the items other pieces, of other shapes.
    for (const int place : {12, 24, 35}) {
        // Negating an item's own inset brings that item to the start of the viewport. Place 35 is
        // the last of the 36.
        Tray().ScrollToViewportFromInsetStart(-Tray().GetItemInsetFromParentStart(place));
        game.Frames(2);
        EXPECT_GT(check(), 0);
    }
    EXPECT_GT(sizes.size(), 1u);
}

TEST_F(TrayTest, ASidewaysDragOnlyScrollsAndADownwardExitTakesNothing) {
    Open();
    const std::vector<int> order = TrayOrder();
    // The movement is 250 sideways against 50 up, so it counts as scrolling. The content must end
    // more than 400 along, farther than the finger itself went.
    game.Drag(ItemPoint(2), ItemPoint(2) + Vector2{-250, 50});
    EXPECT_LT(Tray().ContentInsetFromViewportStart(), -400);

    const double scrolled = Tray().ContentInsetFromViewportStart();
    const Vector2 item = ItemPoint(3);
    game.TouchDown(item);
    // The finger leaves through the bottom edge and then slides 200 to the left outside the
    // window. That second stretch must neither take a piece nor scroll, hence the exact comparison
    // with the earlier inset.
    game.TouchSlide(item, {item.x, -20});
    game.TouchSlide({item.x, -20}, {item.x - 200, -20});
    EXPECT_EQ(CountHeld(), 0);
    game.TouchUp({item.x - 200, -20});
    game.Seconds(0.5);
    EXPECT_EQ(Tray().ContentInsetFromViewportStart(), scrolled);
    EXPECT_EQ(TrayOrder(), order);
    EXPECT_THAT(Sounds(), IsEmpty());
}

TEST_F(TrayTest, AnUpwardExitTakesThatOnePieceAndHoldsItAsConfigured) {
    for (const bool lift : {false, true}) {
        // The setting has to be in place before the puzzle opens, so each pass starts from a
        // closed game. The single sound expected in both passes also relies on the list starting
        // afresh.
        game.Quit();
        game.SetRemote(KeyRemoteConfig::VqScreenGameSettings,
                       fmt::format("{{enable_puzzle_offset_on_detach_from_scroll: {}}}", lift));
        Open();
        std::vector<int> order = TrayOrder();
        const int taken = order[1];
        const Vector2 grip{20, -10};
        const Vector2 press = ItemPoint(1) + grip;
        const Vector2 finger{press.x, 500};
        game.TouchDown(press);
        game.TouchSlide(press, finger);
        game.Seconds(0.3);

        // With the lift on, the piece's centre is 0.7 * 94.5 = 66.15 above the finger, wherever it
        // was gripped. With it off, the centre stays at -grip, {-20, 10} from the finger, so the
        // piece does not jump in the hand.
        const Vector2 offset = lift ? Vector2{0, 0.7f * 94.5f} : -grip;
        EXPECT_LT(Distance(player.ScreenPointOf(taken), finger + offset), 0.1f);
        std::erase(order, taken);
        EXPECT_EQ(TrayOrder(), order);
        EXPECT_THAT(Sounds(), ElementsAre("s_puzzle_take_r"));
    }
}

TEST_F(TrayTest, APieceLandsWhereThePointerLeavesItLiftedForAFingerAndForTheMouse) {
    const auto screenRect = [](const EcsEntity& piece) {
        const Rect world = piece.Get<ComponentRectNode>().WorldRect();
        const IViewCamera& camera = SceneContainer().Resolve<IViewCamera>();
        return Rect::FromMinMax(camera.WorldToScreenPoint(world.Min()),
                                camera.WorldToScreenPoint(world.Max()));
    };
    for (const bool mouse : {false, true}) {
        // Let go at once after a fast pull, and while still moving after a slow one.
        for (const double seconds : {0.05, 0.5}) {
            SCOPED_TRACE(fmt::format("{} in {} s", mouse ? "mouse" : "finger", seconds));
            game.Quit();
            game.fingerIsMouse = mouse;
            Open({.pieces = 100});
            const int taken = TrayOrder()[1];
            const Vector2 grip{30, -20};
            const Vector2 press = ItemPoint(1) + grip;
            const Vector2 finger{press.x + 60, 600};
            game.TouchDown(press);
            game.TouchSlide(press, finger, seconds);
            game.TouchUp(finger);
            game.Seconds(1);
            // The expected centre is the same in all four cases and leaves the grip out: neither
            // the kind of pointer, the speed of the pull nor the point of the grip may shift the
            // landing place.
            EXPECT_LT(Distance(screenRect(player.Piece(taken)).Center(), finger + Vector2{0, 0.7f * 94.5f}),
                      0.5f);
        }
    }
}

TEST_F(TrayTest, AFlickThatEndsAsItLeavesTheTrayLeavesNoPieceInTheAir) {
    Open();
    const int taken = TrayOrder()[0];
    game.TouchDown(ItemPoint(0));
    // A single move jumps from the tray to the board and the release follows with no wait, so the
    // drag may begin and end almost together.
    game.TouchMove({200, 500});
    game.TouchUp({200, 500});
    game.Seconds(0.5);
    EXPECT_EQ(CountHeld(), 0);
    EXPECT_TRUE(player.Piece(taken).Get<ComponentInputZoneContainedIn>().zoneId);

    // The tray must still work after the flick: its first piece can be taken in the ordinary way.
    const int next = TrayOrder()[0];
    EXPECT_EQ(player.TakeFromTray(), next);
}

TEST_F(TrayTest, AHoveringPieceOpensOneGapAndDropsIntoIt) {
    Open();
    const int taken = player.TakeFromTray();
    const std::vector<int> rest = TrayOrder();
    // Builds the expected order by inserting either Gap or a piece number. If rest is {7, 3, 9},
    // with(1, Gap) gives {7, Gap, 3, 9}.
    const auto with = [&](int place, int index) {
        std::vector<int> order = rest;
        order.insert(order.begin() + place, index);
        return order;
    };

    Hover(ItemPoint(1));
    EXPECT_EQ(TrayOrder(), with(1, Gap));
    // Over the tray the held piece takes the width of a tray item, so it looks as it will once
    // dropped.
    EXPECT_NEAR(
        player.Piece(taken).Get<ComponentRectNode>().WorldRect().width,
        Tray().GetItemViewHolder(0).ViewItem->EntityScrollItem.Get<ComponentRectNode>().WorldRect().width,
        1e-3);
    Hover({270, 500});
    EXPECT_EQ(TrayOrder(), rest);
    // Going from one item to the next without leaving the tray must move the gap. Comparing the
    // whole order would reveal a second gap left at place 1.
    Hover(ItemPoint(1));
    Hover(ItemPoint(2));
    EXPECT_EQ(TrayOrder(), with(2, Gap));
    EXPECT_EQ(Tray().ContentInsetFromViewportStart(), 0);

    game.TouchUp(ItemPoint(2));
    game.Seconds(0.3);
    EXPECT_EQ(TrayOrder(), with(2, taken));
    // Back in the tray, the piece's own entity is no longer active.
    EXPECT_FALSE(player.Piece(taken).Has<ComponentObjectActive>());
    EXPECT_THAT(Sounds(), ElementsAre("s_puzzle_take_r", "s_puzzle_return"));
}

TEST_F(TrayTest, APieceDroppedBeyondTheLastGoesToTheEnd) {
    Open({.pieces = 16});
    // Placing 14 of the 16 leaves two pieces and taking one leaves a single item, so x 500 is well
    // past the end of the list. No gap opens there, yet the drop appends the piece.
    player.Place(14);
    const int taken = player.TakeFromTray();
    const int other = TrayOrder().at(0);
    Hover({500, 70});
    EXPECT_THAT(TrayOrder(), ElementsAre(other));
    game.TouchUp({500, 70});
    game.Seconds(0.3);
    EXPECT_THAT(TrayOrder(), ElementsAre(other, taken));
}

TEST_F(TrayTest, AFilterHidesPiecesWithoutLosingThemOrTheirOrder) {
    struct Border : FilterItemPuzzleScroll {
        using Item = std::shared_ptr<ViewModelItemPuzzleScroll>;

        Candidates<Item> Apply(Candidates<Item> items) const override {
            std::vector<Item> passed = items.ToVector();
            // The lambda is generic, so the type of item is dependent and the call to Has needs
            // the template keyword to parse.
            std::erase_if(
                passed, [](auto& item) { return !item->EntityPuzzle.template Has<ComponentPuzzleBorder>(); });
            return Candidates<Item>(std::move(passed));
        }
    };
    const Border border;
    Open({.pieces = 16});
    std::vector<int> order = TrayOrder();
    Tray().Data.ApplyFilter(border);
    game.Frames();
    // Sixteen pieces form a 4 by 4 grid, whose inner 2 by 2 has no border: 16 - 4 = 12. Piece 5 is
    // one of the inner four.
    EXPECT_EQ(Tray().GetItemsCount(), 12);
    EXPECT_FALSE(Tray().ContainsPuzzle(player.Piece(5))) << "an inner piece is hidden";

    const int taken = player.TakeFromTray();
    EXPECT_TRUE(player.Piece(taken).Has<ComponentPuzzleBorder>());
    player.Drop({0.5f, 0.5f});
    Tray().Data.RemoveFilter();
    // The piece was taken while the filter was on, and it alone may be absent once the filter is
    // removed. The hidden pieces return to their old places among the others.
    std::erase(order, taken);
    EXPECT_EQ(TrayOrder(), order);
}

}  // namespace
}  // namespace jigsaw
