/*
 * Drives the auto-assembly bot and the debug buttons through a running game. The first tests deal
 * with the bot's settings alone: the order in which it takes the pieces, and which values are
 * kept, limited or refused at a start. The others open a puzzle, tap the bot's checkbox or a debug
 * button, and wait for pieces in place, an event or the final screen. Remote texts are set before
 * the start, restart or opening that they are meant for.
 */
#include <numeric>

#include "engine/core/files.hpp"
#include "engine/reflect/json.hpp"
#include "features/cheats/bot_auto_assembly.hpp"
#include "features/shell/key_window.hpp"
#include "storage/files/encryptor.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

class AutoAssembly : public PuzzleTest {
protected:
    // The panel and the bot are switched by separate texts. With botOffered false the debug
    // buttons are there but the bot's checkbox is not.
    void WithDebugPanel(bool botOffered = true) {
        game.SetRemote("vq_cheat_panel", "enabled: true");
        game.SetRemote("vq_bot_auto_assembly", botOffered ? "enabled: true" : "enabled: false");
    }

    IServiceBotAutoAssembly& Bot() { return game.Resolve<IServiceBotAutoAssembly>(); }

    // Changes just the type in a copy of the state and asks the strategy which that type selects.
    // The type must be one the bot knows, since an unknown one gives a null strategy. The result
    // is a reference to the order that the strategy keeps.
    const std::vector<int>& Order(const char* type, int countPieces) {
        ConfigBotAutoAssembly state = Bot().GetState();
        state.type = type;
        Bot().SetState(state);
        return Bot().GetStrategyBot()->GetSequenceOfIndexesPuzzles(countPieces);
    }
};

TEST_F(AutoAssembly, TheOrdersWalkASquareOfTheNearestSideAndAreDrawnOnce) {
    game.Start();
    game.WaitProjectInitialized();
    const auto spiral = KeyCheatBotAutoAssembly::AutoAssemblyCircle;
    const auto frame = KeyCheatBotAutoAssembly::AutoAssemblyFrameRandom;
    // Indices run along the rows from the bottom left, so the top row of a square of three is 6,
    // 7, 8. The walk goes along it, down the right side by 5 and 2, back by 1 and 0, up to 3 and
    // ends in the middle at 4.
    EXPECT_THAT(Order(spiral, 9), ElementsAreArray({6, 7, 8, 5, 2, 1, 0, 3, 4}));
    EXPECT_THAT(Order(spiral, 16), ElementsAreArray({12, 13, 14, 15, 11, 7, 3, 2, 1, 0, 4, 8, 9, 10, 6, 5}));
    EXPECT_THAT(Order(frame, 4), ElementsAreArray({2, 3, 1, 0}));

    // A count that is no square takes the nearest side, halves to the even one.
    const struct {
        int count;
        std::size_t length;
    } sides[] = {{12, 9}, {30, 25}, {20, 16}, {2, 1}, {0, 0}};
    // The root of 12 is about 3.46, which gives side 3 and 9 pieces; that of 30 is about 5.48,
    // which gives side 5 and 25 pieces. The order can therefore be shorter than the count.
    for (const auto& side : sides) {
        EXPECT_EQ(Order(spiral, side.count).size(), side.length) << side.count;
        EXPECT_EQ(Order(frame, side.count).size(), side.length) << side.count;
    }

    // The frame comes first, its inside in some order; a random order holds every piece once.
    const std::vector<int> framed = Order(frame, 25);
    // Side 5 has a frame of 4 times 4, or 16 pieces, in a fixed order from the top left. The 9
    // inside are drawn at random, so they are compared without regard to order.
    EXPECT_THAT(std::vector(framed.begin(), framed.begin() + 16),
                ElementsAreArray({20, 21, 22, 23, 24, 19, 14, 9, 4, 3, 2, 1, 0, 5, 10, 15}));
    EXPECT_THAT(std::vector(framed.begin() + 16, framed.end()),
                UnorderedElementsAreArray({6, 7, 8, 11, 12, 13, 16, 17, 18}));
    const std::vector<int>& random = Order(KeyCheatBotAutoAssembly::AutoAssemblyRandom, 36);
    std::vector<int> all(36);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_THAT(random, UnorderedElementsAreArray(all));
    // The same address, even though the type was set once more: the order drawn first is kept and
    // not drawn again.
    EXPECT_EQ(&random, &Order(KeyCheatBotAutoAssembly::AutoAssemblyRandom, 36));

    ConfigBotAutoAssembly unknown = Bot().GetState();
    // The state accepts a type that names no strategy; callers have to expect null.
    unknown.type = "TypeNone";
    Bot().SetState(unknown);
    EXPECT_EQ(Bot().GetStrategyBot(), nullptr);
}

TEST_F(AutoAssembly, TheSavedSettingsOutliveTheRemoteValue) {
    game.SetRemote("vq_bot_auto_assembly", "duration_drag_puzzle_sec: 0.5");
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(Bot().GetState().durationDragPuzzleSec, 0.5f);
    ConfigBotAutoAssembly state = Bot().GetState();
    state.durationDragPuzzleSec = 1.5f;
    Bot().SetState(state);
    // A newer remote value that must lose against the saved 1.5.
    game.SetRemote("vq_bot_auto_assembly", "duration_drag_puzzle_sec: 0.75");
    game.Restart();
    game.WaitProjectInitialized();
    EXPECT_EQ(Bot().GetState().durationDragPuzzleSec, 1.5f);

    // An earlier build kept any duration: such a save still loads, within the range of a remote text.
    game.SetMinimized(true);
    const std::filesystem::path file = game.dataFolder / "storage/default/default_1";
    IEncryptor& encryptor = game.Resolve<IEncryptor>();
    // The save is encrypted, so it has to be decrypted, edited as JSON and encrypted again for the
    // next start to read it.
    Json saved = Json::Parse(encryptor.Decrypt(ReadFile(file)).value());
    saved["StateBotAutoAssembly"]["duration_drag_puzzle_sec"] = Json(1e5);
    saved["StateBotAutoAssembly"]["duration_smooth_scroll_sec"] = Json(-2);
    WriteFile(file, encryptor.Encrypt(saved.Dump()));
    // Stopped without an orderly restart, as a save made on the way out would replace the edited
    // file.
    game.Kill();
    game.Start();
    game.WaitProjectInitialized();
    // A saved duration is brought to the nearest limit, 100000 down to 3600 and -2 up to 0, and no
    // error is logged.
    EXPECT_EQ(Bot().GetState().durationDragPuzzleSec, 3600.f);
    EXPECT_EQ(Bot().GetState().durationSmoothScrollSec, 0.f);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(AutoAssembly, AnOutsideTextWithADurationOutOfRangeIsRefusedWhole) {
    // Just below the range of 0 to 3600, just above it and far beyond it.
    for (const char* duration : {"-1", "3601", "1e30"}) {
        SCOPED_TRACE(duration);
        game.SetRemote("vq_bot_auto_assembly",
                       std::string(R"({"duration_drag_puzzle_sec": 0.5, "duration_smooth_scroll_sec": )") +
                           duration + "}");
        game.Start();
        game.WaitProjectInitialized();
        // The valid 0.5 in the same text is not taken either, and the logged error names the key
        // of the text.
        EXPECT_NE(Bot().GetState().durationDragPuzzleSec, 0.5f);
        EXPECT_THAT(Bot().GetState().durationSmoothScrollSec,
                    testing::AllOf(testing::Ge(0), testing::Le(3600)));
        EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("vq_bot_auto_assembly")));
        game.Kill();
    }
}

TEST_F(AutoAssembly, TheSwitchedOnBotFinishesThePuzzleWithoutAStepDialog) {
    WithDebugPanel();
    Open({.pieces = 36});
    player.Place(2);
    ASSERT_TRUE(game.IsVisible("checkbox_auto_assembly"));
    game.Tap("checkbox_auto_assembly");
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    // Looked at once the final screen is up, so a step dialog left open on the way would show.
    EXPECT_THAT(game.OpenWindows(),
                testing::Not(testing::Contains(KeyWindow::WindowDialogPartCompletedReward)));
}

TEST_F(AutoAssembly, ALoosePieceIsFetchedFromTheBoardAndASwitchedOffBotGoesOnFromWhereItStopped) {
    game.SetRemote("vq_cheat_panel", "enabled: true");
    // The wait of one second after each piece leaves time to switch the bot off before it turns to
    // the next.
    game.SetRemote("vq_bot_auto_assembly",
                   "{enabled: true, type: TypeCloskwiseSpiral, duration_smooth_scroll_sec: 0.2,"
                   " duration_wait_after_smooth_scroll_sec: 0.1, duration_drag_puzzle_sec: 0.3,"
                   " duration_wait_after_place_puzzle_sec: 1}");
    Open({.pieces = 16});
    // The spiral begins at the top left.
    Bring(12, {0.7f, 0.3f});
    player.Settle();
    // The piece lies on the board but out of its place, otherwise the count of 1 awaited below
    // would prove nothing.
    ASSERT_EQ(player.CountInPlace(), 0);
    const float inset = Tray().ContentInsetFromViewportStart();

    game.Tap("checkbox_auto_assembly");
    game.WaitUntil([&] { return player.CountInPlace() == 1; }, "the loose piece in place", 5);
    EXPECT_NEAR(Tray().ContentInsetFromViewportStart(), inset, 1)
        << "the tray scrolled for a piece on the board";
    EXPECT_EQ(player.GroupOf(12), std::vector<int>{12});

    // Off while it waits after the piece: at most the tray moves once more, and nothing is placed.
    game.Tap("checkbox_auto_assembly");
    // By the durations above a whole further step takes 0.2 + 0.1 + 0.3 + 1 = 1.6 seconds, so a
    // bot still at work would have placed another piece within these three.
    game.Seconds(3);
    EXPECT_EQ(player.CountInPlace(), 1);

    game.Tap("checkbox_auto_assembly");
    game.WaitUntil([&] { return player.CountInPlace() == 2; }, "the next piece in place", 5);
    // 13 comes after 12 in the spiral and lies next to it, so the two join into one group. The bot
    // went on with the order and did not pick some other piece.
    EXPECT_EQ(player.GroupOf(12), (std::vector<int>{12, 13}));
}

TEST_F(AutoAssembly, TheDebugToolsHideWithoutTheDebugPanel) {
    // The bot is offered but the panel is not, and the panel decides.
    game.SetRemote("vq_bot_auto_assembly", "enabled: true");
    Open({.pieces = 16});
    for (const char* tool : {"checkbox_auto_assembly", "button_final", "button_attach_one", "button_zoom"})
        EXPECT_FALSE(game.IsVisible(tool)) << tool;
}

TEST_F(AutoAssembly, TheConnectButtonPutsOneGroupInPlaceAtEachPress) {
    WithDebugPanel(false);
    Open({.pieces = 36});
    EXPECT_FALSE(game.IsVisible("checkbox_auto_assembly"));
    game.Tap("button_attach_one");
    game.Frames(3);
    player.Settle();
    EXPECT_EQ(player.CountInPlace(), 1);
    game.Tap("button_attach_one");
    game.Frames(3);
    player.Settle();
    EXPECT_EQ(player.CountInPlace(), 2);
}

TEST_F(AutoAssembly, TheZoomButtonJumpsBetweenTheLimitsAndTheCompleteButtonFinishesAFreshPuzzle) {
    WithDebugPanel(false);
    Open({.pieces = 36});
    // Drops the events from opening the puzzle, so that the two zoom events are compared alone.
    game.TakeEvents();
    game.Tap("button_zoom");
    // Gives the zoom time to reach its limit; the first press goes in and the next one goes out.
    game.Seconds(1);
    game.Tap("button_zoom");
    game.Seconds(1);
    EXPECT_THAT(game.TakeEvents("game_screen"),
                testing::ElementsAre(testing::HasSubstr(R"("size":36,"rotate":"off","type":"in"})"),
                                     testing::HasSubstr(R"("size":36,"rotate":"off","type":"out"})")));

    game.Tap("button_final");
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
}

// How far a puzzle has come before the complete button is pressed.
struct BegunPuzzle {
    bool rotation = false;
    int placed = 0;
};

class CompleteButton : public AutoAssembly, public testing::WithParamInterface<BegunPuzzle> {};

// The press lays out every piece at once, which must finish the puzzle however far it was begun.
TEST_P(CompleteButton, FinishesThePuzzleAndLeavesTheFinalScreenOpen) {
    WithDebugPanel(false);
    Open({.pieces = 16, .rotation = GetParam().rotation});
    if (GetParam().placed > 0) {
        player.Place(GetParam().placed);
        game.Seconds(1);
    }
    // Emptied right before the press, so the one puzzle_finished counted below can't be an earlier
    // one.
    game.TakeEvents();
    game.Tap("button_final");
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    // Stays a second longer, in which a late step could still close the final screen or report the
    // finish twice.
    game.Seconds(1);
    EXPECT_THAT(game.OpenWindows(), testing::Contains(KeyWindow::WindowScreenGameFinal));
    EXPECT_THAT(game.TakeEvents("puzzle_finished"), testing::SizeIs(1));
}

// Both cases have one piece placed, without and with rotation. The zoom test above presses the
// button on a puzzle with none placed.
INSTANTIATE_TEST_SUITE_P(AutoAssembly, CompleteButton,
                         testing::Values(BegunPuzzle{.placed = 1},
                                         BegunPuzzle{.rotation = true, .placed = 1}));

}  // namespace
}  // namespace jigsaw
