/*
 * Plays whole games and checks what is stored of them: the board of pieces, the progress and the
 * counts of a level. The fixture drives a puzzle through the player, then reads the stored state
 * back for the level and set-up that the last Open remembered. Reopening, restarting, quitting and
 * killing the game are the ways in which the tests make saved state come back. A board is stored
 * by level, cutting and rotation, so another set-up has another board.
 */
#include <algorithm>
#include <optional>

#include "engine/reflect/serialize.hpp"
#include "features/cheats/service_cheat_game.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/actions_game_world.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/play/picture_level.hpp"
#include "puzzle/spawn/view_debug.hpp"
#include "puzzle/state/progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "remote_config/key_remote_config.hpp"
#include "storage/records/storage.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Saving : public PuzzleTest {
protected:
    void Open(PuzzleToOpen puzzle = {}) {
        PuzzleTest::Open(std::move(puzzle));
        // Remembers the level and set-up really opened. Progress and Board look these up, so
        // before the first Open they have nothing to go by.
        played = FindLevel(player.World()).Get<ComponentConfigLevel>();
    }

    StateLevelProgress Progress() const {
        return game.Resolve<IServiceLevelProgress>().GetStateProgress(played.levelId,
                                                                      played.optionsSetupPuzzle);
    }

    StatePuzzle Board() const {
        return game.Resolve<IServicePuzzleState>().GetStatePuzzle(played.levelId, played.optionsSetupPuzzle);
    }

    // A falling row counts as picture order too, so a tray that is merely reversed does not pass
    // for shuffled.
    static bool IsInPictureOrder(const std::vector<int>& order) {
        return std::ranges::is_sorted(order) || std::ranges::is_sorted(order, std::greater());
    }

    ComponentConfigLevel played;
};

TEST(SavedBoard, KeepsTheNamesOfItsFile) {
    ContainerStatesPuzzles record{{{"classic_16", true, {{}}}}};
    // Piece 3 gets values that differ from field to field, so a swapped name shows in the text.
    // The group index is left at its default and is written as -1.
    record.statesPuzzles[0].statesPieces.emplace()[3] = {{7}, {{0.5f, 0.25f}}, {}, {2}, {90}, {}};
    // Saved boards use these short names, so renaming one would stop older saves from loading.
    const std::string text =
        R"({"s":[{"id":"classic_16","r":true,"s":{"3":{"o":{"o":7},"p":{"p":{"x":0.5,"y":0.25}},)"
        R"("z":{"z":null},"is":{"is":2},"r":{"r":90.0},"gi":{"Value":-1}}}}]})";
    EXPECT_EQ(ToJson(record), text);
    EXPECT_EQ(ToJson(FromJson<ContainerStatesPuzzles>(text)), text);
}

TEST_F(GameTest, OneBoardIsKeptForEachCuttingAndRotationWhateverTheSize) {
    game.Start();
    auto& boards = game.Resolve<IServicePuzzleState>();
    // Shows the boards of level a in stored order, with +r for rotation and * for one that holds
    // pieces.
    const auto cuttings = [&] {
        std::vector<std::string> saved;
        for (const StatePuzzle& state :
             game.Resolve<IStorage<ContainerStatesPuzzles>>().Get("a").statesPuzzles)
            saved.push_back(state.cuttingId + (state.modeRotation ? "+r" : "") +
                            (state.statesPieces ? "*" : ""));
        return saved;
    };
    boards.SetStatePuzzle("a", {.cuttingId = "classic_16"});
    boards.SetStatePuzzle("a", {.cuttingId = "classic_36"});
    // The same cutting and rotation again replaces the first board and keeps its place in the
    // list; with rotation on, it is a board of its own.
    boards.SetStatePuzzle("a", {.cuttingId = "classic_16", .statesPieces{{}}});
    boards.SetStatePuzzle("a", {.cuttingId = "classic_16", .modeRotation = true});
    boards.SetStatePuzzle("b", {.cuttingId = "classic_16"});
    EXPECT_THAT(cuttings(), ElementsAre("classic_16*", "classic_36", "classic_16+r"));
    // The size of the set-up is no part of it.
    EXPECT_TRUE(boards.GetStatePuzzle("a", {"classic_16", {5, 5}, false}).statesPieces);
    // The cutting id is compared with case, and an unknown level gives a default state, not an
    // error.
    EXPECT_FALSE(boards.GetStatePuzzle("a", {"Classic_16", {4, 4}, false}).statesPieces);
    EXPECT_TRUE(boards.GetStatePuzzle("c", {"classic_16", {4, 4}, false}).cuttingId.empty());

    boards.RemoveStatePuzzle("a", {"classic_16", {4, 4}, false});
    EXPECT_THAT(cuttings(), ElementsAre("classic_36", "classic_16+r"));
    boards.RemoveStatePuzzle("a", {"classic_36", {6, 6}, false});
    // This removes the last board of a, and the level drops off the list with it.
    boards.RemoveStatePuzzle("a", {"classic_16", {4, 4}, true});
    EXPECT_THAT(boards.GetContainedLevelsIds(), ElementsAre("b"));
    boards.RemoveAllStatesPuzzle("b");
    EXPECT_THAT(boards.GetContainedLevelsIds(), IsEmpty());
}

TEST_F(Saving, APuzzleLeftBeforeAnyMoveIsStillShuffled) {
    Open();
    // No board is written until a piece moves, so the second opening has nothing to restore and
    // must shuffle again.
    EXPECT_FALSE(Board().statesPieces);
    Open();
    EXPECT_EQ(TrayOrder().size(), 36u);
    EXPECT_FALSE(IsInPictureOrder(TrayOrder()));
    EXPECT_EQ(Progress().countOpened, 2);
    EXPECT_EQ(Progress().countStartOver, 1);
}

TEST_F(Saving, ARestartBringsBackTheBoardTheTrayAndTheTime) {
    Open({.pieces = 16, .rotation = true});
    player.Place(7);
    game.Seconds(2);
    player.TakeFromTray();
    player.Drop({0.4f, 0.55f});
    const std::vector<int> tray = TrayOrder();
    // Writes each piece out as text, from the aspect that holds its state plus its group, so one
    // comparison covers all those fields.
    const auto describe = [this] {
        std::vector<std::string> pieces;
        for (int index = 0; index < 16; ++index) {
            AspectStatePuzzle aspect{player.Piece(index)};
            aspect.LoadFromStores();
            pieces.push_back(ToJson(aspect.statePuzzlePiece) + ToJson(player.GroupOf(index)));
        }
        return pieces;
    };
    game.Frames(3);
    const std::vector<std::string> pieces = describe();
    const StateLevelProgress progress = Progress();
    // Gives the later comparison its weight: a time of 0 would also match a save that was lost.
    EXPECT_GE(progress.timeSec, 2);

    game.Restart();
    Open({.pieces = 16, .rotation = true});
    game.Seconds(0.5);
    EXPECT_EQ(TrayOrder(), tray);
    EXPECT_EQ(describe(), pieces);
    EXPECT_EQ(Progress().progress, progress.progress);
    EXPECT_EQ(Progress().timeSec, progress.timeSec);

    // Without rotation it is another board, so the tray is full with all 16 pieces.
    Open({.pieces = 16, .rotation = false});
    EXPECT_EQ(TrayOrder().size(), 16u);
}

TEST_F(Saving, ProgressStepsAndCompletionAreStoredAndAnnouncedOnce) {
    game.Start();
    std::vector<int> steps;
    int started = 0;
    int completed = 0;
    auto& bus = game.Resolve<IEventBus>();
    const Subscription subscriptions[]{
        bus.Register<EventLevelStarted>([&](const EventLevelStarted&) { ++started; }),
        bus.Register<EventLevelStepSolved>(
            [&](const EventLevelStepSolved& e) { steps.push_back(e.progressStep); }),
        bus.Register<EventLevelCompleted>([&](const EventLevelCompleted&) { ++completed; })};
    Open();
    EXPECT_EQ(started, 1);

    Bring(7, ExtensionsCore::GetBindPosition(player.Piece(7)));
    // A single placed piece is stored as 0.01 and not as 1/36, about 0.028. The second gives 2/36,
    // about 0.056, which passes the step at 5.
    EXPECT_EQ(Progress().progress, 0.01f);
    Bring(8, ExtensionsCore::GetBindPosition(player.Piece(8)));
    game.Frames(2);
    EXPECT_EQ(Progress().progress, 2.0f / 36);
    EXPECT_THAT(steps, ElementsAre(5));

    Open();
    // Places the remaining 34 of the 36 pieces; the two brought before came back with the board.
    player.Place(34);
    game.Seconds(1);
    EXPECT_EQ(completed, 1);
    // Looks for a neighbouring pair that does not rise, so finding none means that no step was
    // told twice, even across the reopening.
    EXPECT_TRUE(std::ranges::adjacent_find(steps, std::greater_equal()) == steps.end());
    EXPECT_LT(steps.back(), 100);
    const StateLevelProgress done = Progress();
    EXPECT_TRUE(done.completedCurrent && done.everCompleted);
    // Completion starts the current counters over and moves the old values to the Last fields: the
    // 2 openings are found there.
    EXPECT_EQ(done.progress, 0);
    EXPECT_EQ(done.countOpened, 0);
    EXPECT_EQ(done.countOpenedLast, 2);
    EXPECT_GT(done.timeSecLast, 0);
    EXPECT_THAT(game.Resolve<IServicePuzzleState>().GetContainedLevelsIds(), IsEmpty());
}

TEST_F(Saving, OpeningForgetsSetUpsThatWereOnlyLookedAtAndUnhidesTheLevel) {
    Open({.pieces = 16});
    player.Place(1);
    // Nothing is moved in the 36-piece set-up, so the next opening drops its count, while the
    // 16-piece one with a placed piece keeps its own.
    Open({.pieces = 36});
    auto& progress = game.Resolve<IServiceLevelProgress>();
    progress.SetStateHidden(played.levelId, true);
    Open({.pieces = 64});

    EXPECT_FALSE(progress.GetStateHidden(played.levelId));
    EXPECT_EQ(progress.GetStateProgress(played.levelId, {"classic_16"}).countOpened, 1);
    EXPECT_EQ(progress.GetStateProgress(played.levelId, {"classic_36"}).countOpened, 0);
}

TEST_F(Saving, LeavingLetsGoOfThePicture) {
    Open();
    // Held by the test because the world it comes from ends with the scene; the block must go
    // although this handle still exists.
    const SharedTexture picture = player.World()
                                      .Filter()
                                      .With<MarkerPictureLevel>()
                                      .First()
                                      .Get<ComponentPictureLevelRaw>()
                                      .TexturePuzzle;
    EXPECT_TRUE(picture->Blocked());
    game.Await(game.Resolve<IServiceSceneLoad>().LoadScene(KeyScene::SceneMain));
    EXPECT_FALSE(picture->Blocked());
}

TEST_F(Saving, AnUnknownCuttingIsReportedAndLeavesNoWorldAndNoRecord) {
    Open();
    // The config comes from a real opening and just its cutting is changed, so the cutting is the
    // only thing wrong with the blueprint.
    played.optionsSetupPuzzle.cuttingId = "gone";
    const auto blueprint = std::make_shared<ContainerBlueprintWorld>();
    blueprint->AddEntity(CreateBlueprintLevel(played, {}));
    game.Resolve<IServiceBlueprintWorld>().SetupContainerBlueprintWorld(blueprint);
    game.Await(game.Resolve<IServiceSceneLoad>().LoadScene(KeyScene::SceneGame));
    game.Seconds(2);

    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("\"gone\" has no atlas")));
    EXPECT_THROW(player.World(), DriverError);
    // Asks for the set-up with the unknown cutting, as played was changed above.
    EXPECT_EQ(Progress().countOpened, 0);
}

TEST_F(Saving, TheDebugTogglesKeepThePictureOrderAndTintTheClusters) {
    game.SetRemote(KeyRemoteConfig::VqCheatPanel, "{enabled: true}");
    Open();
    auto& cheats = game.Resolve<IServiceCheatGame>();
    const auto countTinted = [this] {
        return std::ranges::count_if(
            player.World().Filter().With<ComponentPuzzleView>(), [](EcsEntity piece) {
                // The overlay is the one child under the node of a piece's views, so exactly one
                // child means tinted.
                return piece.Get<ComponentPuzzleView>().viewPuzzle->rectNodeViews->Object().ChildCount() == 1;
            });
    };
    cheats.SetState({.enabledHighlightPuzzleGroups = true});
    EXPECT_EQ(countTinted(), 10);
    Tray().SmoothScrollTo(35, 1);
    game.WaitVisible("tray/piece_debug");
    game.Seconds(1);

    // The fields not named fall back to their defaults, so this turns the highlighting off as well
    // as the shuffle.
    cheats.SetState({.entitiesPuzzleShuffle = false});
    EXPECT_EQ(countTinted(), 0);
    EXPECT_FALSE(game.IsVisible("piece_debug"));
    // The shuffle switch shows in a newly filled tray, so this opens a set-up that has no board
    // yet.
    Open({.pieces = 16});
    EXPECT_TRUE(IsInPictureOrder(TrayOrder()));
}

TEST_F(Saving, ATrayItemThatComesToShowAnotherPieceTakesThatPiecesTint) {
    game.SetRemote(KeyRemoteConfig::VqCheatPanel, "{enabled: true}");
    Open();
    game.Resolve<IServiceCheatGame>().SetState({.enabledHighlightPuzzleGroups = true});
    game.Frames(2);
    // A piece's overlay lies on its views, an item's on the item.
    const auto tint = [](const SceneObject& parent) -> std::optional<Color> {
        for (const SceneObject* child : parent.Children()) {
            if (const auto* overlay = child->GetComponent<ViewPuzzleDebug>()) return overlay->Color;
        }
        return std::nullopt;
    };
    const auto tintOfPiece = [&tint](EcsEntity piece) {
        return tint(piece.Get<ComponentPuzzleView>().viewPuzzle->rectNodeViews->Object());
    };
    // Each tray item's entity, with the piece that it shows.
    const auto shown = [this] {
        std::vector<std::pair<EcsEntity, EcsEntity>> items;
        for (const EcsEntity item : player.World().Filter().With<MarkerScrollPuzzlesItem>()) {
            const ViewScrollItemPuzzle& view = *item.Get<MarkerScrollPuzzlesItem>().ViewScrollItemPuzzle;
            if (view.ViewModel && !view.ViewModel->IsEmptyItem())
                items.emplace_back(item, view.ViewModel->EntityPuzzle);
        }
        return items;
    };
    // The tray shows the first tinted piece at its start, and the pieces after it.
    const std::vector<int> order = TrayOrder();
    // A piece in no cluster has the default index of -1. The search relies on at least one
    // clustered piece in the tray.
    const int first = *std::ranges::find_if(order, [this](int index) {
        return player.Piece(index).GetOrDefault<ComponentPuzzleShuffleGroupIndex>().Value >= 0;
    });
    Tray().ScrollToViewportFromInsetStart(
        -Tray().GetItemInsetFromParentStart(Tray().GetIndexOfPuzzle(player.Piece(first))));
    game.Frames(2);
    const auto before = shown();

    // Taking it out of the tray moves the others up into the items that stay on screen.
    Bring(first, {0.5f, 0.5f});
    game.Seconds(1);
    int retinted = 0;
    for (const auto& [item, piece] : shown()) {
        const auto was = std::ranges::find(before, item, &std::pair<EcsEntity, EcsEntity>::first);
        const std::optional<Color> pieceTint = tintOfPiece(piece);
        EXPECT_TRUE(tint(item.Get<MarkerScrollPuzzlesItem>().ViewScrollItemPuzzle->Object()) == pieceTint)
            << "an item keeps the tint of a piece that it no longer shows";
        // Counts items that were there before, now show another piece, and had to change colour
        // for it. With none of these the checks above could pass without any tint having to
        // change.
        if (was != before.end() && was->second != piece && tintOfPiece(was->second) != pieceTint) ++retinted;
    }
    EXPECT_GT(retinted, 0) << "no item that stayed came to show a piece of another colour";
}

TEST_F(Saving, APieceDroppedJustBeforeTheGameEndsIsPlacedOnRestart) {
    // The dropped piece glides on for a moment before it enters the board; the game may end meanwhile, even
    // in the frame of the drop. Losing the focus writes the saves, so a kill right after it loses nothing.
    enum class End { Quit, FocusLostThenKill };
    struct Case {
        const char* name;
        std::optional<double> seconds;  ///< None for a single frame.
    };
    const Case delays[] = {
        {"at once", 0.0}, {"a frame", std::nullopt}, {"0.05 s", 0.05}, {"0.25 s", 0.25}, {"0.45 s", 0.45}};
    for (const End end : {End::Quit, End::FocusLostThenKill}) {
        for (const auto& [name, seconds] : delays) {
            SCOPED_TRACE(std::string(end == End::Quit ? "quit " : "focus lost, killed ") + name);
            Open({.pieces = 16});
            game.Seconds(0.5);
            // The board is saved from round to round, so the count is taken afresh each time. Ten
            // rounds place 10 of the 16 pieces, which leaves the puzzle unfinished; a completion
            // would remove the board.
            const int placed = player.CountInPlace();
            const int index = player.TakeFromTray();
            player.MoveTo(ExtensionsCore::GetBindPosition(player.Piece(index)));
            player.Release();
            // Tests whether a value is present, so a delay of 0.0 still takes this branch.
            if (seconds) {
                game.Seconds(*seconds);
            } else {
                game.Frames(1);
            }
            if (end == End::Quit) {
                game.Quit();
            } else {
                // The order matters: the saves are written on losing the focus, and after the kill
                // nothing more can be written.
                game.SetFocused(false);
                game.Kill();
            }
            Open({.pieces = 16});
            game.Seconds(0.5);
            EXPECT_EQ(player.CountInPlace(), placed + 1);
        }
    }
}

}  // namespace
}  // namespace jigsaw
