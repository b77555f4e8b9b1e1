/*
 * Tests the pause dialog through the running game: how it opens, what it reports, and how each of
 * its answers leaves the puzzle. Most tests open a puzzle, pause with the back key, wait for the
 * window and give it a second to settle before tapping a button. They then compare the pieces in
 * place, the open windows and the events sent. Taking events also clears them, so a test takes
 * them before a step to make the later list hold that step's events alone. The last test looks
 * instead at the app bar's touch target in the puzzle's world.
 */
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/view/view_camera.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "features/shell/key_window.hpp"
#include "platform/ad_mediation.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/board/tray/input_layers.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using ::testing::ElementsAre;

class Pause : public PuzzleTest {
protected:
    std::string Scene() { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive(); }

    /// How many times each dialog sound was heard: its card coming, and going.
    std::pair<long, long> Plates() const {
        // The list of played sounds is not cleared between calls, so the counts are totals for the
        // test: one show gives (1, 0), and the close after it gives (1, 1).
        return {std::ranges::count(game.PlayedSounds(), "sounds/s_plate_show", &PlayedSound::clip),
                std::ranges::count(game.PlayedSounds(), "sounds/s_plate_hide", &PlayedSound::clip)};
    }

    /// Where each piece is drawn, on the board and in the tray, by its index.
    std::map<int, Rect> PiecesOnScreen() const {
        const IViewCamera& camera = SceneContainer().Resolve<IViewCamera>();
        std::map<int, Rect> pieces;
        // Being keyed by index, the map lists the pieces in the same order however the world's
        // filter yields them, so two calls can be compared entry by entry.
        for (const EcsEntity piece : player.World().Filter().With<MarkerPuzzle, ComponentRectNode>()) {
            const Rect world = piece.Get<ComponentRectNode>().WorldRect();
            // Both corners are projected and the rectangle is rebuilt from them, so a change of
            // the camera's zoom shows in the size and not only in the position.
            pieces[piece.Get<ComponentPuzzleIndex>().index] = Rect::FromMinMax(
                camera.WorldToScreenPoint(world.Min()), camera.WorldToScreenPoint(world.Max()));
        }
        return pieces;
    }

    /// The name of the candidate layout that the field was laid out by last.
    std::string AppliedLayout() const {
        // Relies on a layout entity being in the world, so call it once a puzzle is open. A field
        // that has not been laid out yet gives an empty name.
        const EcsEntity entity = player.World().Filter().With<MarkerLayout>().First();
        const Handle<ILayoutField>& field = entity.Get<MarkerLayout>().LayoutField;
        return field ? field->RectLayout().Object().Name() : std::string();
    }
};

TEST_F(Pause, TheBackKeyPausesOnceAndReportsTheSetUp) {
    Open({.pieces = 36, .rotation = true});
    game.TakeEvents();

    // The second press comes with no wait between, while the first request may still be opening
    // its window. It must add neither a window nor a second show sound.
    game.Back();
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    EXPECT_EQ(std::ranges::count(game.OpenWindows(), KeyWindow::WindowDialogPause), 1);
    EXPECT_EQ(Plates(), std::pair(1L, 0L));
    const std::vector<std::string> menu = game.TakeEvents("game_screen");
    ASSERT_EQ(menu.size(), 1u);
    // The puzzle's id is matched by pattern because Open() was not told which level to take; the
    // size and the rotation must be those it was given.
    EXPECT_THAT(menu[0], testing::MatchesRegex(
                             R"(game_screen \{"menu":\{"puzzle_id":"[a-z_]+","size":36,"rotate":"on"\}\})"));

    game.Tap("button_continue");
    game.Seconds(1);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(KeyWindow::WindowDialogPause)));
    EXPECT_EQ(Plates(), std::pair(1L, 1L));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"settings_game_menu":"open"})",
                                                       R"(dialog {"settings_game_menu":"continue"})"));
    player.Place(2);
    EXPECT_EQ(player.CountInPlace(), 2);
}

// Play stops under the dialog, but the screen and the pieces on it are laid out again as the window changes,
// as they are in play. The change is seen while play is held, so a layout that waited for play would never
// come.
TEST_F(Pause, AWindowResizedUnderTheDialogIsLaidOutAtOnceAndPlayGoesOnWhereItWas) {
    // The bars, the board, the tray and every piece, where they are on the screen now.
    const auto screen = [&] {
        // The three fixed areas come first and the pieces follow by index, so position i means the
        // same thing in each list that is compared.
        std::vector<Rect> areas = {game.AreaOf("appbar_bar"), game.AreaOf("viewport_assembly"),
                                   game.AreaOf("tray")};
        for (const auto& [index, area] : PiecesOnScreen()) areas.push_back(area);
        return areas;
    };
    const auto expectSame = [](const std::vector<Rect>& was, const std::vector<Rect>& now, const char* when) {
        // A failed ASSERT leaves only this lambda, not the test, but it does keep the loop from
        // indexing past the end of a shorter list.
        ASSERT_EQ(was.size(), now.size()) << when;
        for (std::size_t i = 0; i < was.size(); ++i) {
            EXPECT_FLOAT_EQ(was[i].x, now[i].x) << when << ", area " << i;
            EXPECT_FLOAT_EQ(was[i].y, now[i].y) << when << ", area " << i;
            EXPECT_FLOAT_EQ(was[i].width, now[i].width) << when << ", area " << i;
            EXPECT_FLOAT_EQ(was[i].height, now[i].height) << when << ", area " << i;
        }
    };
    Open({.pieces = 36});
    player.Place(2);
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    const std::map<int, Rect> before = PiecesOnScreen();
    // The starting layout is pinned so that the wide one found after the resize is known to be a
    // change.
    EXPECT_EQ(AppliedLayout(), "layout_tall");

    // Wider than it is high, where the first window was laid out tall. The button that would let
    // play go on is tapped only after the new places are recorded.
    game.Resize({1280, 800});
    game.Seconds(2);
    EXPECT_EQ(AppliedLayout(), "layout_wide");
    const std::vector<Rect> held = screen();
    // The new layout moved them, so the comparisons are no idle ones.
    EXPECT_NE(before.at(0).x, PiecesOnScreen().at(0).x);
    game.Tap("button_continue");
    game.WaitWindowClosed(KeyWindow::WindowDialogPause);
    game.Seconds(2);
    expectSame(held, screen(), "once play goes on");

    // Going to a tall window and back makes the game lay the same wide size out anew, this time in
    // play. The result must match what was computed under the dialog, area by area.
    game.Resize({800, 1280});
    game.Seconds(2);
    game.Resize({1280, 800});
    game.Seconds(2);
    expectSame(held, screen(), "resized so in play");
    EXPECT_EQ(player.CountInPlace(), 2);
    player.Place(1);
    EXPECT_EQ(player.CountInPlace(), 3);
}

// Reading a dialog's files stops play for a frame; the pause dialog's are read while the puzzle is young.
TEST_F(Pause, TheFirstPauseReadsNoFileAsItOpens) {
    Open({.pieces = 16});
    game.Seconds(2);
    // From now on these come from a folder where none of them can be read.
    const std::filesystem::path root = DataFolder() / "unreadable";
    for (const char* address : {"windows/WindowDialogPause", "common/window_dialog_layout",
                                "common/window_dialog_close", "viewmodels/dialog_pause"}) {
        std::filesystem::create_directories((root / address).parent_path());
        // The bracket is never closed, so parsing any of these files fails.
        WriteFile(root / (std::string(address) + ".yaml"), "{unreadable: [");
    }
    Assets::AddRoot(root);

    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    EXPECT_TRUE(game.IsVisible("button_continue"));
    // The title and the button can only have come from what was read before the broken folder was
    // added.
    EXPECT_EQ(game.TextOf("label_title"), "Pause");
}

TEST_F(Pause, TheDialogReportsItsOpeningItsSwitchesAndItsClosing) {
    game.AddSettings("vibrator: {present: true}");
    Open({.pieces = 16});
    game.TakeEvents();
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    // Vibration is tapped twice to see its switch report both ways, off and then on. The window's
    // name in the path keeps the tap to this dialog's own checkbox.
    for (const char* tag : {"checkbox_music", "checkbox_sound", "checkbox_vibration", "checkbox_vibration"}) {
        game.Tap(std::string("WindowDialogPause/") + tag);
        game.Seconds(0.5);
    }
    game.Tap("button_close");
    game.WaitWindowClosed(KeyWindow::WindowDialogPause);
    game.Seconds(0.5);
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"settings_game_menu":"open"})",
                            R"(dialog {"settings_game_menu":{"change_music":"off"}})",
                            R"(dialog {"settings_game_menu":{"change_sound":"off"}})",
                            R"(dialog {"settings_game_menu":{"change_vibration":"off"}})",
                            R"(dialog {"settings_game_menu":{"change_vibration":"on"}})",
                            R"(dialog {"settings_game_menu":"close"})"));
}

TEST_F(Pause, ThePauseButtonOpensItAndExitGoesHomeWithTheBoardKept) {
    Open({.pieces = 16});
    player.Place(3);
    game.Tap("button_pause");
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);

    game.Tap("button_exit");
    game.WaitUntil([&] { return Scene() == "SceneMain"; }, "the main scene");
    game.Seconds(2);
    // The board is found again by opening the same set-up, 16 pieces; the three placed before
    // leaving must still be in place.
    game.OpenPuzzle({.pieces = 16});
    EXPECT_EQ(player.CountInPlace(), 3);
}

TEST_F(Pause, ADeclinedRestartResumesAndAConfirmedOneOpensTheStartScreen) {
    Open({.pieces = 16});
    player.Place(2);
    // The declined round has to come first, since it leaves the puzzle running for the second
    // pause. The confirmed round ends on the start screen, so the pieces are counted only after
    // the declined one.
    for (const bool confirm : {false, true}) {
        game.Back();
        game.WaitWindow(KeyWindow::WindowDialogPause);
        game.Seconds(1);
        game.Tap("button_restart");
        game.WaitWindow(KeyWindow::WindowDialogConfirmation);
        game.Seconds(1);
        game.Tap(confirm ? "button_confirm" : "button_cancel");
        game.Seconds(2);
        if (!confirm) EXPECT_EQ(player.CountInPlace(), 2);
    }
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
}

TEST_F(Pause, ContinueAndCloseLetTheirInterstitialPlayBeforePlayGoesOnAndARestartOffersNone) {
    // An ad takes half a second to load, and the second of play after Open() covers that. With no
    // cooldown and no finished puzzles required, both the first and the second closing may show
    // one.
    game.AddSettings("ads: {loadSec: 0.5}");
    game.SetRemote("vq_ad_settings", "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
    Open({.pieces = 16});
    game.Seconds(1);
    const AdMediationStandIn& sdk = game.Resolve<AdMediationStandIn>();
    const auto shows = [&] {
        return std::ranges::count_if(sdk.Calls(), [](const std::string& call) {
            return call.find("inter_dialog_settings_game_menu_close") != std::string::npos;
        });
    };

    long shown = 0;
    for (const std::string answer : {"continue", "close"}) {
        game.Back();
        game.WaitWindow(KeyWindow::WindowDialogPause);
        game.Seconds(1);
        // Drops the dialog's "open" event, so that the empty list during the ad and the single
        // answer after it are exact.
        game.TakeEvents();
        game.Tap("button_" + answer);
        game.WaitUntil([&] { return sdk.Showing(); }, "the interstitial");
        EXPECT_EQ(shows(), ++shown) << answer;
        // The pause must outlast the dialog and hold until the ad is closed.
        EXPECT_TRUE(player.IsPaused()) << answer;
        // The answer is reported once its ad has closed.
        EXPECT_THAT(game.TakeEvents("dialog"), testing::IsEmpty()) << answer;
        game.WaitVisible("button_ad_close");
        game.Frames(2);
        game.Tap("button_ad_close");
        game.WaitUntil([&] { return !sdk.Showing(); }, "the interstitial to close");
        game.Seconds(1);
        EXPECT_FALSE(player.IsPaused()) << answer;
        EXPECT_THAT(game.TakeEvents("dialog"),
                    ElementsAre(R"(dialog {"settings_game_menu":")" + answer + R"("})"));
    }

    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    game.Tap("button_restart");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    EXPECT_FALSE(sdk.Showing());
    // The total stays at 2, so the restart asked for no ad at this placement, not merely for one
    // that has yet to appear.
    EXPECT_EQ(shows(), shown);
}

// The app bar takes the touches that land on it as one target of the puzzle's world, on its own layer, so
// that a piece beneath it is not picked up through it.
TEST_F(Pause, TheAppBarIsOneTargetOfItsOwnOnItsLayer) {
    Open({.pieces = 16});
    const int layer = SceneContainer().Resolve<IProviderZoneInputLayer>().GetConfigLayer("appbar").layer;
    const RectTransform& bar = game.Find("component_appbar").Transform();
    std::vector<EcsEntity> targets;
    for (const EcsEntity entity : player.World().Filter().With<MarkerInputTarget, ComponentPointerLayer>()) {
        // Two tests pick the target out: its layer is the one configured for "appbar", and its
        // viewport's node is the bar itself, compared by address. Another target on the same layer
        // is thus not counted.
        if (entity.Get<ComponentPointerLayer>().layer == layer &&
            RectNodeOf(entity.Get<ComponentInputTargetViewport>().EntityViewport) == &bar)
            targets.push_back(entity);
    }
    ASSERT_EQ(targets.size(), 1u);
    const EcsEntity target = targets[0];
    // The target entity is its own viewport and its own content, so the area it answers for is the
    // bar and no other entity's.
    EXPECT_EQ(target.Get<ComponentInputTargetViewport>().EntityViewport, target);
    EXPECT_EQ(target.Get<ComponentInputTargetContent>().EntityContent, target);
}

}  // namespace
}  // namespace jigsaw
