/*
 * Tests the start screen of a puzzle inside a running game: the choice of cutting and rotation,
 * the coins offered, continuing or starting again, the picture's loading and the ways back. The
 * tests act as a player would, by taps, the back key and waits on windows, then compare visible
 * texts, analytics events, saved progress and texture owners. Progress, history and remote
 * settings are put in place before the level opens, since they decide which layout and set-up it
 * opens with. Events and errors are taken out of their logs when read, so each check covers what
 * happened since the last one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

#include "driver/game/puzzle_player.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_history.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/context_level.hpp"
#include "features/start/provider_graphics_level_grid.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/game_test.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/components/list_component.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class StartScreen : public GameTest {
protected:
    // Runs after the fixture's constructor, so a derived fixture can still change the game's
    // set-up there before it starts.
    void SetUp() override { game.Start(); }

    std::string FirstLevel() { return game.Resolve<IServiceLevels>().GetModelsAll()[0].id; }

    /// The cuttings, the chosen one in brackets.
    std::string Cuttings() {
        // Walks cutting#0, cutting#1 and so on until one is not visible, and takes the last word
        // of each text as the count. In a text without a space rfind gives npos, and adding 1
        // wraps to 0, so the whole text is used. The result keeps a trailing space, and is empty
        // when the menu is not on show.
        std::string shown;
        for (int index = 0; game.IsVisible(fmt::format("cutting#{}", index)); ++index) {
            const std::string text = game.TextOf(fmt::format("cutting#{}", index));
            const std::string count = text.substr(text.rfind(' ') + 1);
            shown += text.starts_with("checked") ? "[" + count + "] " : count + " ";
        }
        return shown;
    }

    /// The alpha of each splitter of the menu of cuttings, in order.
    std::vector<float> Splitters() {
        std::vector<float> alphas;
        // The list mixes cuttings and splitters; an item without ComponentItemOptions is taken for
        // a splitter and must carry a CanvasGroup.
        for (const auto& item : game.Find("cuttings").RequireComponent<ListComponent>().items) {
            if (!item->Object().GetComponent<ComponentItemOptions>())
                alphas.push_back(item->Object().RequireComponent<CanvasGroup>().alpha);
        }
        return alphas;
    }

    /// From the puzzle on show, to the start screen that follows.
    void StartAgainFromThePause() {
        // The back key over a puzzle opens the pause dialog. Restarting from there asks for a
        // confirmation, and the start screen opens only after that is given.
        game.Back();
        game.WaitWindow(KeyWindow::WindowDialogPause);
        game.Seconds(1);
        game.TapToOpen("button_restart", KeyWindow::WindowDialogConfirmation);
        game.TapToOpen("button_confirm", KeyWindow::WindowScreenStartPuzzle);
    }

    bool LoaderShown() { return game.Resolve<ICommandShowHideScreenLoad>().GetScreenLoadShown() != nullptr; }
};

TEST_F(StartScreen, AFreshProfileOffersTheDefaultAndPlaysTheCuttingChosen) {
    game.OpenLevel();
    EXPECT_EQ(Cuttings(), "16 [36] 64 100 144 225 400 ");
    EXPECT_EQ(game.TextOf("label_cuttings"), "Pieces");
    EXPECT_TRUE(game.IsVisible("button_play"));
    EXPECT_FALSE(game.IsVisible("button_continue"));
    EXPECT_EQ(game.TextOf("button_play/label"), "Play");
    EXPECT_EQ(game.TextOf("checkbox_rotation/label"), "Rotate pieces");

    // The puzzle's own coins, and those of its steps: 20 and none for 36 pieces.
    EXPECT_EQ(game.TextOf("reward_row/label"), R"(Reward:  <sprite name="vqcoin">20)");

    // Indices count from zero, so this is the fourth cutting, 100. The frames after the tap let
    // the menu and the reward follow the choice.
    game.Tap("cutting#3");
    game.Frames(5);
    EXPECT_EQ(Cuttings(), "16 36 64 [100] 144 225 400 ");
    // 40 for a hundred pieces, and three steps of 5 on the way.
    EXPECT_EQ(game.TextOf("reward_row/label"), R"(Reward:  <sprite name="vqcoin">55)");
    // The picture is drawn under the grid of the cutting chosen.
    EXPECT_EQ(game.Resolve<IProviderGraphicsLevelGrid>().GetValue("classic_100")->Id(),
              "cuttings/classic_100/grid");
    EXPECT_TRUE(std::ranges::any_of(game.PlayedSounds(),
                                    [](const auto& sound) { return sound.clip.ends_with("b_slice"); }));

    // Drops the events of opening the screen and choosing, so that the check below sees just what
    // the play button sends.
    game.TakeEvents();
    game.Tap("button_play");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    // Resolved only after the game scene has become active, so that the runner comes from the
    // puzzle's scene and not from the one being left.
    const IRunnerWorld& runner = SceneContainer().Resolve<IRunnerWorld>();
    game.WaitUntil([&] { return runner.IsActive() && !LoaderShown(); }, "the puzzle, uncovered");
    // One entity with MarkerPuzzle is expected for each piece, so the count proves that the
    // cutting chosen, and not the default 36, was played.
    EXPECT_EQ(std::ranges::distance(PuzzlePlayer(game).World().Filter().With<MarkerPuzzle>()), 100);
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"puzzle_choice_size":{"puzzle_start":{"rotate":"off"}}})"));
    EXPECT_TRUE(std::ranges::any_of(game.PlayedSounds(),
                                    [](const auto& sound) { return sound.clip.ends_with("b_play"); }));
}

// The offer counts the coins of the steps on the way, which their dialogs pay; the final screen shows the
// puzzle's own.
TEST_F(StartScreen, TheCoinsOfferedAreWhatAWholeRunPays) {
    game.WaitProjectInitialized();
    game.Seconds(1);
    game.Tap("daily_tab");
    game.WaitVisible("today_daily");
    game.Tap("today_daily");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    // The daily puzzle's menu begins at 36, without 16, so index 1 means 64 here where it means 36
    // in the full list.
    game.Tap("cutting#1");
    game.Frames(5);
    ASSERT_EQ(Cuttings(), "36 [64] 100 144 225 400 ");
    // 30 for 64 pieces, and one step of 5 at half way.
    EXPECT_EQ(game.TextOf("reward_row/label"), R"(Reward:  <sprite name="vqcoin">35)");

    const auto& wallet = game.Resolve<IServiceWallet>();
    // Read before play starts, so that the difference at the end holds the coins of the step as
    // well as those of the finished puzzle.
    const int before = wallet.GetCurrencyAmount(KeyCurrency::KeyCoins);
    game.Tap("button_play");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    const IRunnerWorld& runner = SceneContainer().Resolve<IRunnerWorld>();
    game.WaitUntil([&] { return runner.IsActive() && !LoaderShown(); }, "the puzzle, uncovered");
    // The largest int stands for as many pieces as there are, which finishes the puzzle.
    PuzzlePlayer(game).Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    // The wallet gains 30 + 5 = 35, the sum offered, while the final screen's label names just the
    // 30.
    EXPECT_EQ(wallet.GetCurrencyAmount(KeyCurrency::KeyCoins) - before, 35);
    EXPECT_THAT(game.TextOf("label_reward"), HasSubstr("30"));
}

// A progress view whose template leaves one of its parts unset shows the others.
TEST_F(GameTest, AProgressViewWithoutItsCountOfPiecesShowsTheShareAndSaysTheLabelIsMissing) {
    // This test builds on GameTest because StartScreen starts the game in SetUp, which would be
    // too early: the changed template has to be in the asset folder before Start.
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "windows/start_puzzle");
    std::string view = ReadFile(ShareFolder() / "assets/windows/start_puzzle/progress.yaml");
    const std::string reference = "componentLabelCountPieces: state/pieces/count, ";
    // Guards the erase below, which throws when given npos. If the template's wording changes, the
    // test stops here with a plain failure.
    ASSERT_NE(view.find(reference), std::string::npos);
    view.erase(view.find(reference), reference.size());
    WriteFile(game.assetFolder / "windows/start_puzzle/progress.yaml", view);
    game.Start();
    game.WaitProjectInitialized();
    const OptionsSetupPuzzle options =
        game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions("classic_64", false);
    // Saved before the level opens, so that the screen comes up with its progress view; 0.5 is
    // what the label shows as 50%.
    game.Resolve<IServiceLevelProgress>().SetStateProgress(
        game.Resolve<IServiceLevels>().GetModelsAll()[0].id,
        StateLevelProgress{.cuttingId = options.cuttingId, .progress = 0.5f});

    game.OpenLevel();
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    EXPECT_EQ(game.TextOf("label_percentage"), "50%");
    EXPECT_THAT(log.TakeErrors(), Contains("Couldn't update system, entityLabel doesn't exist"));
}

// A clear that finds no progress to clear says so once, and the other requests of its frame go with it.
TEST_F(StartScreen, ClearsThatFindNoProgressAreDroppedWithOneReport) {
    game.OpenLevel();
    auto& window = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenStartPuzzle));
    game.Seconds(1);
    // The screen has a world of its own, reached through the window's container; requests
    // published in the scene's world would not be the ones under test.
    EcsWorld& world =
        *window.Object().RequireComponent<DiContext>().GetContainer().Resolve<IRunnerWorld>().World();
    int cleared = 0;
    // The callback writes to cleared by reference, which is declared first and so outlives the
    // subscription.
    const Subscription listening = window.EventBus.Register<EventScreenPuzzleProgressClear>(
        KeyEventPuzzleProgress::EventScreenPuzzleProgressClear,
        [&](const EventScreenPuzzleProgressClear&) { ++cleared; });

    // With the entity gone, both requests published next fall into the same frame and find nothing
    // to clear.
    world.Filter().With<MarkerPuzzleProgress>().First().Destroy();
    world.Publish(RequestProgressClear{});
    world.Publish(RequestProgressClear{});
    game.Frames(3);
    // ElementsAre wants exactly one error, so a report for each of the two requests would fail
    // here.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Couldn't update system, entityPuzzleProgress doesn't exist"));
    EXPECT_EQ(cleared, 0);
}

TEST_F(StartScreen, APuzzleInProgressOpensOnItsSetUpAndStartsAgainOnlyWhenConfirmed) {
    game.WaitProjectInitialized();
    const OptionsSetupPuzzle options =
        game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions("classic_64", false);
    // Chosen to tell cutting off from rounding: 99.6 percent must read as 99%, since 100% would
    // claim a finished puzzle.
    StateLevelProgress state{.cuttingId = options.cuttingId, .progress = 0.996f};
    game.Resolve<IServiceLevelProgress>().SetStateProgress(FirstLevel(), state);
    game.TakeEvents();

    game.OpenLevel();
    // While the continue layout shows, the screen's placement for analytics is its own.
    const ContextPtr context =
        dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenStartPuzzle))
            .ViewModel()
            ->Context();
    // Reads the component afresh on each call, because the same screen changes its layout and
    // placement later in the test.
    const auto placement = [&] {
        return context->GetComponent<ComponentContextPlacementEventKey>().KeyEventPlacement;
    };
    EXPECT_EQ(placement(), "dialog_puzzle_continue_current");
    EXPECT_EQ(Cuttings(), "");
    EXPECT_TRUE(game.IsVisible("button_continue"));
    EXPECT_EQ(game.TextOf("button_continue/label"), "Continue");
    EXPECT_EQ(game.TextOf("button_restart/label"), "Start again");
    EXPECT_EQ(game.TextOf("label_percentage"), "99%");
    EXPECT_EQ(game.TextOf("label_count_pieces"), "64");
    // Taking the opening event here also empties the log, so the long list at the end starts with
    // the first confirmation.
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"puzzle_continue_current":"open"})"));

    // The answer comes once the dialog has gone. Closing it, by its button or by the back key, is no answer.
    for (const bool byBackKey : {false, true}) {
        game.Tap("button_restart");
        game.WaitWindow(KeyWindow::WindowDialogConfirmation);
        if (byBackKey)
            game.Back();
        else
            game.Tap("WindowDialogConfirmation/button_close");
        game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
        game.Seconds(1);
        EXPECT_TRUE(game.IsVisible("button_continue"));
    }
    game.Tap("button_restart");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(1);
    EXPECT_TRUE(game.IsVisible("button_continue"));

    game.Tap("button_restart");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_confirm");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(1);
    game.Frames(5);
    EXPECT_TRUE(game.IsVisible("button_play"));
    // The cutting of the cleared progress stays chosen: 64 is in brackets, not the 36 that a fresh
    // profile is offered.
    EXPECT_EQ(Cuttings(), "16 36 [64] 100 144 225 400 ");
    EXPECT_EQ(placement(), "");
    EXPECT_EQ(game.Resolve<IServiceLevelProgress>().GetStateProgress(FirstLevel(), options).progress, 0);
    // Four rounds of the dialog give four pairs: two closes, a cancel and a confirm. Only the
    // confirm is followed by the reset and by the opening of the choice of size, and in that
    // order.
    EXPECT_THAT(
        game.TakeEvents("dialog"),
        ElementsAre(
            R"(dialog {"confirm_reset_progress":"open"})", R"(dialog {"confirm_reset_progress":"close"})",
            R"(dialog {"confirm_reset_progress":"open"})", R"(dialog {"confirm_reset_progress":"close"})",
            R"(dialog {"confirm_reset_progress":"open"})", R"(dialog {"confirm_reset_progress":"cancel"})",
            R"(dialog {"confirm_reset_progress":"open"})", R"(dialog {"confirm_reset_progress":"confirm"})",
            R"(dialog {"puzzle_continue_current":"reset_progress"})",
            R"(dialog {"puzzle_choice_size":"open"})"));
}

// A fresh screen offers the set-up of the last puzzle finished, turned only while the player may turn pieces;
// a puzzle in progress opens as it was saved, turned or not.
TEST_F(StartScreen,
       AFreshScreenOffersTheLastFinishedSetUpTurnedOnlyWhereRotationIsOfferedAndABegunOneAsSaved) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "rotation offered" : "not yet");
        // Set before the restart, so the game that comes up reads it. The services are resolved
        // after the restart in each round, so no reference is kept from the run before.
        game.SetRemote("vq_screen_game_settings",
                       offered ? "rotate: {active: true}" : "rotate: {active: false}");
        game.Restart();
        game.WaitProjectInitialized();
        const auto& setups = game.Resolve<IProviderOptionsSetupPuzzle>();
        const std::span<const ModelLevel> levels = game.Resolve<IServiceLevels>().GetModelsAll();
        // Three levels play separate parts: the third is the one finished, the second is in
        // progress, and the first is untouched, so what it offers can only come from the history.
        game.Resolve<IServiceLevelHistory>().AddEntry(KeyLevelHistory::HistoryCompleted, levels[2].id,
                                                      setups.GetOptions("classic_100", true));
        const StateLevelProgress begun{.cuttingId = setups.GetOptions("classic_64", true).cuttingId,
                                       .progress = 0.5f,
                                       .modeRotation = true};
        game.Resolve<IServiceLevelProgress>().SetStateProgress(levels[1].id, begun);

        game.OpenLevel(levels[0].id);
        EXPECT_EQ(Cuttings(), "16 36 64 [100] 144 225 400 ");
        // The finished set-up was turned, yet its rotation carries over only when it is offered;
        // the cutting of 100 carries over either way.
        EXPECT_EQ(game.IsVisible("button_play/mark_rotation"), offered);
        game.Tap("button_back");
        game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);

        game.OpenLevel(levels[1].id);
        EXPECT_TRUE(game.IsVisible("button_continue"));
        EXPECT_EQ(game.TextOf("label_count_pieces"), "64");
        // Expected in both rounds: a puzzle begun with turned pieces keeps them even when the
        // setting no longer offers rotation.
        EXPECT_TRUE(game.IsVisible("button_continue/mark_rotation"));
        game.Tap("button_back");
        game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
    }
}

TEST_F(StartScreen, TheBackButtonAndTheBackKeyBothReturnToTheMainScreen) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "back button");
        game.OpenLevel();
        game.Seconds(1);
        // Either way must end on the main screen, from which the next round opens the level again.
        byBackKey ? game.Back() : game.Tap("button_back");
        game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
        EXPECT_EQ(game.OpenWindows().back(), KeyWindow::WindowScreenMain);
    }
}

TEST_F(StartScreen, AColdCacheShowsTheIndicatorThenTheSmallPictureThenTheFullOneAndLetsGoOfIt) {
    game.WaitProjectInitialized();
    const ModelLevel level = game.Resolve<IServiceLevels>().GetModelLevel(FirstLevel());
    // Looks up the level's picture of one quality in the RAM cache; the result is null while that
    // quality has not been loaded.
    const auto picture = [&](const char* quality) {
        const std::string key = game.Resolve<IBuilderModelTextureLevel>().GetKeyTextureLevel(level, quality);
        return game.Resolve<IServiceTextureCacheRam>().GetGraphics(key);
    };
    // The cache must be cold to begin with. A full picture already at hand would be shown at once,
    // and neither the indicator nor the small one would be seen.
    ASSERT_FALSE(picture(KeyTextureQuality::High));

    auto* main = dynamic_cast<WindowWidgets*>(&game.WaitWindow(KeyWindow::WindowScreenMain));
    ComponentContextModelLevel ofCard;
    ofCard.ModelLevel = level;
    // The open command is invoked directly and its task awaited only later, so that the frames in
    // between can be watched one after another.
    const Task<> opening = ProjectContainer()
                               .ResolveByName<ICommandActionWidget>("CommandActionOpenLevel")
                               ->InvokeWidget(MakeContext(ofCard), nullptr, Handle(main), {});
    std::vector<std::string> shown;
    game.WaitUntil(
        [&] {
            if (!game.IsVisible("WindowScreenStartPuzzle/picture")) return false;
            const auto& texture =
                game.Find("WindowScreenStartPuzzle/picture").RequireComponent<RawImage>().texture;
            const auto is = [&](const char* quality) {
                const SharedTexture loaded = picture(quality);
                return texture && loaded && loaded->Texture() == texture;
            };
            // Tells what is on view by comparing the image's texture with the cached ones. The
            // indicator counts only while the image has no texture at all; a frame that matches
            // nothing gives an empty string.
            std::string now = is(KeyTextureQuality::Low)                                      ? "Low"
                              : is(KeyTextureQuality::High)                                   ? "QHD"
                              : !texture && game.IsVisible("WindowScreenStartPuzzle/loading") ? "indicator"
                                                                                              : "";
            // Notes changes only, so a state that lasts many frames appears once and the list does
            // not depend on the speed of loading.
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
            return now == "QHD";
        },
        "the full picture");
    EXPECT_THAT(shown, ElementsAre("indicator", "Low", "QHD"));
    game.Await(opening);
    game.Seconds(1);

    // The small one is let go of once the full one is on view.
    const SharedTexture low = picture(KeyTextureQuality::Low);
    const SharedTexture high = picture(KeyTextureQuality::High);
    ASSERT_TRUE(high);
    // The cache may have dropped the small picture already, which is as good as finding it there
    // without owners.
    EXPECT_TRUE(!low || low->GetOwners().empty());
    // The home feed's card of the level may hold it too.
    const std::size_t held = high->GetOwners().size();
    EXPECT_GE(held, 1);

    game.Tap("button_back");
    game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    // Closing the screen gives up exactly one hold. The pointer kept in high is not an owner in
    // this count; it just keeps the picture there to be asked.
    EXPECT_EQ(high->GetOwners().size(), held - 1);
}

TEST_F(StartScreen, TheMenuGivesWayBesideTheChosenCuttingAndThePlayButtonMarksTurnedPieces) {
    game.OpenLevel();
    // Seven cuttings have six splitters between them. With index 1 chosen, splitters 0 and 1
    // beside it are hidden, and with index 3 below, splitters 2 and 3.
    EXPECT_THAT(Splitters(), ElementsAre(0, 0, 1, 1, 1, 1));
    EXPECT_FALSE(game.IsVisible("button_play/mark_rotation"));

    game.Tap("cutting#3");
    game.Frames(5);
    EXPECT_THAT(Splitters(), ElementsAre(1, 1, 0, 0, 1, 1));

    game.Tap("checkbox_rotation");
    game.Frames(5);
    EXPECT_TRUE(game.IsVisible("button_play/mark_rotation"));
    EXPECT_EQ(game.TextOf("button_play/mark_rotation/label"), "With rotation");
    game.Tap("checkbox_rotation");
    game.Frames(5);
    EXPECT_FALSE(game.IsVisible("button_play/mark_rotation"));
}

TEST_F(StartScreen, UntilRotationIsOfferedALockedRowStandsInPlaceOfTheSwitch) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "not yet");
        game.SetRemote("vq_screen_game_settings",
                       offered ? "rotate: {active: true}" : "rotate: {active: false}");
        game.Restart();
        game.OpenLevel();
        game.Seconds(1);
        // Exactly one of the two rows is visible in each round, so the place is neither empty nor
        // taken twice.
        EXPECT_EQ(game.IsVisible("checkbox_rotation"), offered);
        EXPECT_EQ(game.IsVisible("rotation_locked"), !offered);
    }
}

TEST_F(StartScreen, OverTheGameTheBackKeyFindsNoWayBackAndOnlyTheHomeButtonGoesHome) {
    game.OpenPuzzle({.pieces = 16});
    StartAgainFromThePause();
    EXPECT_TRUE(game.IsVisible("button_back_to_main"));
    EXPECT_FALSE(game.IsVisible("button_back"));
    const auto scene = [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive(); };

    game.Back();
    // Leaves time for a scene change to show itself, since a check right after the key could pass
    // before the change had begun.
    game.Seconds(3);
    EXPECT_EQ(scene(), KeyScene::SceneGame);
    EXPECT_TRUE(game.IsVisible("button_back_to_main"));

    game.Tap("button_back_to_main");
    game.WaitUntil([&] { return scene() == KeyScene::SceneMain; }, "the main scene");
    game.WaitWindow(KeyWindow::WindowScreenMain);
}

TEST_F(StartScreen, TheWayHomeCoversTheGameBeforeItsWindowsGoAndLoadsTheMainSceneBehindTheCover) {
    game.OpenPuzzle({.pieces = 16});
    StartAgainFromThePause();
    // What the player would see after each frame: the cover, the start screen, and the scene beneath.
    std::vector<std::string> seen;
    // Set before the tap, so that the uncovered state is the first one noted. Like the picture
    // test above, it stores a state only when it differs from the last.
    game.afterFrame = [&] {
        const std::vector<std::string> open = game.OpenWindows();
        const auto has = [&](std::string_view key) { return std::ranges::find(open, key) != open.end(); };
        std::string now = fmt::format("{}{}{}", LoaderShown() ? "cover " : "",
                                      has(KeyWindow::WindowScreenStartPuzzle) ? "start " : "",
                                      game.Resolve<IServiceSceneLoad>().GetKeySceneActive());
        if (seen.empty() || seen.back() != now) seen.push_back(std::move(now));
    };
    game.Tap("button_back_to_main");
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Cleared before the checks, as the hook refers to the local list and must not run once the
    // test has returned.
    game.afterFrame = {};

    // Four entries are needed for the range below, as begin() + 4 would otherwise run past the
    // end. States after the fourth are left unchecked.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_THAT(
        std::vector(seen.begin(), seen.begin() + 4),
        ElementsAre("start SceneGame", "cover start SceneGame", "cover SceneGame", "cover SceneMain"));
}

TEST_F(StartScreen, StartingAgainOffersThePuzzleAsItWasPlayed) {
    // Not the last puzzle finished, which a fresh screen would offer.
    game.OpenPuzzle({.pieces = 16});
    // Finishes 16 pieces without rotation, so that the history differs from the second puzzle in
    // both cutting and rotation, and the checks can tell which one the screen took up.
    PuzzlePlayer(game).Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.OpenPuzzle({.pieces = 100, .rotation = true, .levelId = "surf"});
    StartAgainFromThePause();
    EXPECT_EQ(Cuttings(), "16 36 64 [100] 144 225 400 ");
    EXPECT_THAT(game.TextOf("checkbox_rotation"), testing::StartsWith("checked"));
}

/// Its confirmation to start again is answered when the test says so.
class StartScreenWithAHeldConfirmation : public StartScreen {
protected:
    class Confirmation final : public ICommandShowConfirmationRestart {
    public:
        // Empty until the confirmation is asked for. Each request puts a new source in place of
        // the last, so an answer goes to the latest question.
        std::optional<TaskSource<bool>> answer;
        Task<bool> ShowConfirmation() override { return answer.emplace().GetTask(); }
    };

    StartScreenWithAHeldConfirmation() {
        // Takes effect when SetUp starts the game, which comes after this constructor. The binding
        // serves only those that are an IEcsSystem, so the screen's systems get the held
        // confirmation in place of the dialog.
        game.installProject = [this](Container& project) {
            project.BindInstance<ICommandShowConfirmationRestart>(confirmation).OnlyFor<IEcsSystem>();
        };
    }

    Confirmation confirmation;
};

// A yes that comes after the screen has closed clears nothing: the screen's world is gone.
TEST_F(StartScreenWithAHeldConfirmation, AYesAfterTheScreenHasClosedClearsNothing) {
    game.WaitProjectInitialized();
    const OptionsSetupPuzzle options =
        game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions("classic_64", false);
    game.Resolve<IServiceLevelProgress>().SetStateProgress(
        FirstLevel(), StateLevelProgress{.cuttingId = options.cuttingId, .progress = 0.5f});
    game.OpenLevel();
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    game.Tap("button_restart");
    game.Frames(2);
    // Must hold before the answer is used below, since reaching into an empty optional is
    // undefined.
    ASSERT_TRUE(confirmation.answer.has_value());

    // Closes the screen while the question is still open. The order is the point of the test: the
    // yes arrives only after the window has gone.
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
    game.Seconds(1);
    confirmation.answer->TrySetResult(true);
    // Gives a late clear time to do its damage before the saved progress is read; 0.5 has an exact
    // float value, so plain equality is enough.
    game.Seconds(1);
    EXPECT_EQ(game.Resolve<IServiceLevelProgress>().GetStateProgress(FirstLevel(), options).progress, 0.5f);
}

}  // namespace
}  // namespace jigsaw
