/*
 * Exercises three helpers on a real puzzle: the frame mode that leaves border pieces in the tray,
 * the return of loose pieces to the tray, and the restart. A test brings pieces to the board,
 * publishes a request to the puzzle's world or taps a control, runs frames, and then reads the
 * outcome. The outcome is read from components on the piece entities, from the order of the tray
 * and from the sounds and events recorded by the game. Requests are handled as frames run, so a
 * result read straight after Publish would still be the old one.
 */
#include <algorithm>
#include <map>

#include "ecs/input/drag.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/runner_world.hpp"
#include "features/game_screen/frame_mode.hpp"
#include "features/game_screen/puzzle_restart.hpp"
#include "features/game_screen/puzzle_return.hpp"
#include "features/shell/key_window.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/zones/zone_scroll.hpp"
#include "puzzle/play/level.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class GameHelpersTest : public PuzzleTest {
protected:
    // Set in the constructor, so the window has this size before a test opens its puzzle.
    GameHelpersTest() { game.screenSize = {540, 960}; }

    // Being shown is the presence of a component on the piece, not a flag inside one.
    bool IsShown(int index) const { return player.Piece(index).Has<ComponentObjectActive>(); }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const PlayedSound& sound : game.PlayedSounds()) {
            // sizeof "sounds" is 7, six letters and the closing zero, which is also the length of
            // "sounds/". So "sounds/s_puzzle_return_multiple" is kept as
            // "s_puzzle_return_multiple".
            if (sound.clip.starts_with("sounds/s_puzzle_return"))
                clips.push_back(sound.clip.substr(sizeof "sounds"));
        }
        return clips;
    }

    // Changes the mode by request instead of by the checkbox; the test below relies on this path
    // sending no game_screen event.
    void SetFrameMode(bool value) {
        player.World().Publish(RequestFrameSetModeEnabled{.Value = value});
        game.Frames(2);
    }

    bool FrameModeActive() const {
        return player.World().Filter().With<MarkerPuzzleFrame>().First().Get<MarkerPuzzleFrame>().active;
    }
};

// On a 6 x 6 puzzle, 14 and 15 are inner neighbours, 21 is inner, and 0 is a corner.
TEST_F(GameHelpersTest, FrameModeKeepsTheBorderAndGroupsAndBringsAllBackWhenTheBorderIsFixed) {
    Open();
    // Pieces 14 and 15 get the same shift, so they fit each other and join into a group while
    // lying off their own places.
    const Vector2 shift{0.08f, -0.06f};
    Bring(14, ExtensionsCore::GetBindPosition(player.Piece(14)) + shift);
    Bring(15, ExtensionsCore::GetBindPosition(player.Piece(15)) + shift);
    ASSERT_THAT(player.GroupOf(14), ElementsAre(14, 15));
    // Piece 21 lies loose and alone, whereas 0 goes exactly to its place. Frame mode treats the
    // two differently.
    Bring(21, {0.8f, 0.2f});
    Bring(0, ExtensionsCore::GetBindPosition(player.Piece(0)));
    for (const int inner : {14, 15, 21}) ASSERT_FALSE(player.Piece(inner).Has<ComponentPuzzleBorder>());
    const std::vector<int> order = TrayOrder();
    game.TakeEvents();

    // The player's tick turns it on, and is reported.
    game.Tap("checkbox_frame");
    game.Seconds(0.5);
    const std::vector<std::string> reported = game.TakeEvents("game_screen");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], MatchesRegex(R"(game_screen \{"frame":\{.*"turn":"on"\}\})"));
    ASSERT_TRUE(FrameModeActive());
    std::vector<bool> border;
    for (const int index : TrayOrder()) border.push_back(player.Piece(index).Has<ComponentPuzzleBorder>());
    // A 6 x 6 puzzle has 36 - 16 = 20 border pieces, and the corner 0 is already on the board,
    // which leaves 19 in the tray.
    EXPECT_EQ(border.size(), 19u);
    EXPECT_THAT(border, Each(true));
    // The loose inner piece is hidden, while the inner pieces 14 and 15 stay because they form a
    // group.
    EXPECT_FALSE(IsShown(21));
    EXPECT_TRUE(IsShown(0));
    EXPECT_TRUE(IsShown(14) && IsShown(15));

    SetFrameMode(false);
    // The whole order is compared, so the inner pieces must return to their former positions in
    // the tray and not to its end.
    EXPECT_EQ(TrayOrder(), order);
    EXPECT_TRUE(IsShown(21));

    // The tray offers only border pieces, so these are the border's: once it is fixed, all returns.
    SetFrameMode(true);
    player.Place(19);
    game.Frames(2);
    EXPECT_TRUE((player.World()
                     .Filter()
                     .With<MarkerPuzzle, ComponentPuzzleBorder>()
                     .Without<ComponentPuzzleBlocked>()
                     .IsEmpty()));
    EXPECT_FALSE(FrameModeActive());
    EXPECT_TRUE(IsShown(21));
    // Of the 16 inner pieces, 14, 15 and 21 lie on the board, so 13 are back in the tray.
    EXPECT_EQ(Tray().GetItemsCount(), 16 - 3);
    // Since the tap the mode went off and on by request and then off by itself, and none of these
    // changes is reported as the player's.
    EXPECT_THAT(game.TakeEvents("game_screen"), IsEmpty());
}

TEST_F(GameHelpersTest, ReturnedPiecesLandStaggeredAtTheTraysEndWithOneSound) {
    Open();
    const std::vector<int> returned{7, 16, 26, 33};
    const std::vector<Vector2> places{{0.15f, 0.2f}, {0.5f, 0.85f}, {0.85f, 0.5f}, {0.3f, 0.55f}};
    for (size_t i = 0; i < returned.size(); ++i) Bring(returned[i], places[i]);
    const int inTray = Tray().GetItemsCount();
    game.Frames(30);

    // The tags choose which pieces return and the request starts the return, so the tags must be
    // set first.
    for (const int index : returned) player.Piece(index).Set<MarkerReturnPuzzle>();
    player.World().Publish(RequestSinglePuzzlesReturn{4});

    // When each piece's movement ends, counted from the frame that launched them.
    std::map<int, double> ends;
    double elapsed = 0;
    // This frame launches the movements and is left out of the elapsed time.
    game.Frames();
    // The limit of 60 frames makes a piece that never lands fail the check below instead of
    // looping forever.
    for (int frame = 0; frame < 60 && ends.size() < returned.size(); ++frame) {
        game.Frames();
        elapsed += 1.0 / 60;
        for (const int index : returned) {
            const EcsEntity piece = player.Piece(index);
            if (!ends.contains(index) && !piece.Has<ComponentSimulateDrag>() &&
                !piece.Has<ComponentAnimationPosition>())
                ends[index] = elapsed;
        }
    }
    ASSERT_EQ(ends.size(), returned.size());
    // Half a second is shared among four pieces, so they land 0.125 s apart: at 0.125, 0.25, 0.375
    // and 0.5 s. The tolerance is one and a half frames.
    for (size_t i = 0; i < returned.size(); ++i)
        EXPECT_NEAR(ends[returned[i]], 0.125 * static_cast<double>(i + 1), 1.5 / 60) << returned[i];

    game.Seconds(0.5);
    const std::vector<int> order = TrayOrder();
    ASSERT_EQ(static_cast<int>(order.size()), inTray + 4);
    EXPECT_EQ(std::vector<int>(order.end() - 4, order.end()), returned);
    EXPECT_THAT(Sounds(), ElementsAre("s_puzzle_return_multiple"));
    EXPECT_TRUE(player.World().Filter().With<MarkerProcessReturnPuzzle>().IsEmpty());
    // Input is back: a piece can be taken again.
    EXPECT_NO_THROW(player.TakeFromTray());
}

TEST_F(GameHelpersTest, AReturnAskedForFewerPiecesThanItTagsMovesTheRestPastItsTotalTime) {
    Open();
    Bring(21, {0.5f, 0.5f});
    Bring(22, {0.3f, 0.55f});
    game.Frames(30);

    // The amount only sets the stagger: with one piece asked for, the second takes twice the total time.
    player.Piece(21).Set<MarkerReturnPuzzle>();
    player.Piece(22).Set<MarkerReturnPuzzle>();
    player.World().Publish(RequestSinglePuzzlesReturn{1});
    // With one piece asked for, the stagger is 0.5 / 1 = 0.5 s, so the pieces land at about 0.5 s
    // and 1 s. At 0.75 s just the second is still moving.
    game.Seconds(0.75);
    const auto moving = [&](int index) {
        const EcsEntity piece = player.Piece(index);
        return piece.Has<ComponentSimulateDrag>() || piece.Has<ComponentAnimationPosition>();
    };
    // The two bools add up to the number of pieces in motion.
    EXPECT_EQ(moving(21) + moving(22), 1);

    game.Seconds(0.5);
    EXPECT_FALSE(moving(21) || moving(22));
    EXPECT_TRUE(player.World().Filter().With<MarkerProcessReturnPuzzle>().IsEmpty());
    EXPECT_NO_THROW(player.TakeFromTray());
}

TEST_F(GameHelpersTest, ARestartClearsTheRunAndItsBoardAndLeavesThePuzzle) {
    Open();
    player.Place(6);
    game.Seconds(1);
    // Copies the options and the id out of the component, because the world that holds it is gone
    // after the restart.
    const auto [options, levelId] = FindLevel(player.World()).Get<ComponentConfigLevel>();
    const auto& progress = game.Resolve<IServiceLevelProgress>();
    // Without progress saved beforehand, the zeros checked below would prove nothing.
    ASSERT_GT(progress.GetStateProgress(levelId, options).progress, 0);

    player.World().Publish(RequestPuzzleRestart{});
    game.WaitUntil([&] { return !SceneContainer().Resolve<IRunnerWorld>().World(); }, "the world's end");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    const StateLevelProgress state = progress.GetStateProgress(levelId, options);
    EXPECT_EQ(state.progress, 0);
    EXPECT_EQ(state.timeSec, 0);
    EXPECT_TRUE(state.clearedState);

    // Opening the level again shows that the saved board went too: no piece is in place and all 36
    // are in the tray.
    game.OpenPuzzle({.levelId = levelId});
    EXPECT_EQ(player.CountInPlace(), 0);
    EXPECT_EQ(Tray().GetItemsCount(), 36);
}

}  // namespace
}  // namespace jigsaw
