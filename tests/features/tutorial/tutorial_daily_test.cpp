/*
 * Runs the game with remote settings that ask for three completed puzzles and checks when the
 * daily tutorial shows, what finishes it and what merely holds it off. Each test goes through
 * StartWithCompleted, which records puzzles in one run and restarts for the dialog flow to see
 * them. Showing looks at the open windows and Finished at the saved state, and the two are
 * independent: a block closes the window and leaves the tutorial unfinished, while the daily tab
 * or the close button finishes it.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/tutorial/screen_tutorial_daily.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class TutorialDaily : public GameTest {
protected:
    TutorialDaily() {
        // Remote values are set before the first start, so the first run of the flow already sees
        // them.
        game.SetRemote("vq_daily_puzzles",
                       "{dialog_onboarding_daily: {show_overlay: true, need_puzzles_complete: 3}}");
        // With daily_reward inactive, tutorial_daily is the one active dialog in this list.
        game.SetRemote("vq_dialog_settings",
                       "{dialog_list: {tutorial_daily: {active: true, priority: 1}, "
                       "daily_reward: {active: false}}}");
    }

    /// Completes puzzles in the statistics, and starts again so that the flow runs with that count.
    void StartWithCompleted(int count) {
        game.Start();
        game.WaitProjectInitialized();
        // The same level is completed each time and repeats count, so a count of 3 meets
        // need_puzzles_complete: 3. With 0 nothing is added, but the restart below still happens.
        for (int i = 0; i < count; ++i)
            game.Resolve<IServiceLevelStatistics>().AddLevelCompleted("marigold", {});
        game.Restart();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    bool Showing() const {
        const std::vector<std::string> open = game.OpenWindows();
        return std::ranges::find(open, KeyWindow::WindowScreenTutorialDaily) != open.end();
    }

    // Reads the stored state and not the window, so it stays false for a tutorial that was closed
    // without being finished.
    bool Finished() const {
        return game.Resolve<IServiceTutorialState>().HasState(
            KeysScreenTutorialDaily::KeyScreenTutorialDaily);
    }
};

TEST_F(TutorialDaily, WaitsForEnoughCompletedPuzzles) {
    // Two is one short of the threshold of 3, so the restarted flow passes the tutorial over.
    StartWithCompleted(2);
    EXPECT_FALSE(Showing());
    // The third completion reaches the threshold, and the restart runs the flow with it.
    game.Resolve<IServiceLevelStatistics>().AddLevelCompleted("marigold", {});
    game.Restart();
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre(R"(tutorial {"onboarding_daily_show":""})"));
}

TEST_F(TutorialDaily, APlayerWhoHasOpenedTheDailyPageIsNeverShownIt) {
    StartWithCompleted(0);
    game.Tap("daily_tab");
    game.Seconds(1);
    // These three completions would be enough by themselves, so what keeps the tutorial away below
    // is the earlier visit to the daily page.
    for (int i = 0; i < 3; ++i) game.Resolve<IServiceLevelStatistics>().AddLevelCompleted("marigold", {});
    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    EXPECT_FALSE(Showing());
}

TEST_F(TutorialDaily, PressingTheDailyTabEndsItForGood) {
    StartWithCompleted(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    // A view model that goes lifts its block, laid or not: that leaves the showing tutorial as it is.
    const int neverLaid = 0;
    game.Resolve<IBlockerCommandShowScreenTutorialDaily>().RemoveBlock(&neverLaid);
    // Leaves time for a wrong reaction to the lift to appear before the tab is tapped.
    game.Seconds(0.5);
    game.Tap("daily_tab");
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_TRUE(Finished());
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre(R"(tutorial {"onboarding_daily_show":""})",
                                                         R"(tutorial {"onboarding_daily_complete":""})"));
    // The count is still 3 after this restart, so the saved state is what has to keep the tutorial
    // from showing again.
    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    EXPECT_FALSE(Showing());
}

TEST_F(TutorialDaily, ConfirmingPressesTheTabOnlyWithTheOverlay) {
    // Replaces the fixture's value before the first start. Only show_overlay differs; the
    // threshold stays at 3.
    game.SetRemote("vq_daily_puzzles",
                   "{dialog_onboarding_daily: {show_overlay: false, need_puzzles_complete: 3}}");
    StartWithCompleted(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    game.Tap("WindowScreenTutorialDaily/button_confirm");
    game.Seconds(1);
    // Without the overlay the confirm button neither presses the tab nor closes the window.
    EXPECT_TRUE(Showing());
    game.Tap("WindowScreenTutorialDaily/button_close");
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    game.Seconds(1);
    // Closing by the button finishes the tutorial too, and the title checked next shows that it
    // did not lead away from the puzzles page.
    EXPECT_TRUE(Finished());
    EXPECT_EQ(game.TextOf("label_title"), "Puzzles");
}

TEST_F(TutorialDaily, ABlockClosesItUnfinishedAndTheLastLiftShowsItAgain) {
    StartWithCompleted(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    auto& blocker = game.Resolve<IBlockerCommandShowScreenTutorialDaily>();
    // A block is known by the address handed in, so two separate objects make two blocks; their
    // values play no part.
    const int first = 1;
    const int second = 2;
    // Discards the show event of the first showing, so that the one expected at the end can only
    // belong to the second.
    game.TakeEvents();
    blocker.AddBlock(&first);
    blocker.AddBlock(&second);
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_FALSE(Finished());
    EXPECT_FALSE(game.Resolve<ICommandShowScreenTutorialDaily>().ShouldInvoke());

    blocker.RemoveBlock(&first);
    game.Seconds(1);
    // One of the two blocks is still laid, so a single lift must not bring the tutorial back.
    EXPECT_FALSE(Showing());
    blocker.RemoveBlock(&second);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_THAT(game.TakeEvents("tutorial"), ElementsAre(R"(tutorial {"onboarding_daily_show":""})"));
}

TEST_F(TutorialDaily, TheRemovalModeOfMyPuzzlesHoldsItOffUntilItEnds) {
    StartWithCompleted(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    const std::filesystem::path root = DataFolder() / "assets";
    Assets::AddRoot(root);
    std::filesystem::create_directories(root / "viewmodels");
    // The config names just the builder under test, so the view model made from it does nothing
    // but watch the removal mode.
    WriteFile(root / "viewmodels/blocker.yaml",
              "type: ConfigViewModelWidgetAsset\ncustomBuilders: [BuilderBlockerTutorialDailyRemoveMode]\n");
    const auto config = Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/blocker");
    // A child shares the modifiers of its root.
    const auto build = [&](IViewModelWidget* parent) {
        return game.Resolve<IBuilderViewModelWidget>().Build(MakeContext(), config, parent);
    };
    const ViewModelPtr viewModel = build(nullptr);
    // Held as a shared pointer because the modifiers are still changed below after the view model
    // is disposed.
    const std::shared_ptr<OwnerModifiers> modifiers = viewModel->Context()->OwnerModifiers;
    const auto& command = game.Resolve<ICommandShowScreenTutorialDaily>();

    // An unrelated modifier must not lay a block.
    modifiers->SetModifierActive("modifier_other", true);
    EXPECT_TRUE(command.ShouldInvoke());
    modifiers->SetModifierActive("modifier_remove_puzzles", true);
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_FALSE(command.ShouldInvoke());
    modifiers->SetModifierActive("modifier_remove_puzzles", false);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);

    // Turns the mode on again, so that the disposals below happen while the root's block is laid.
    modifiers->SetModifierActive("modifier_remove_puzzles", true);
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    // One made while the mode is on holds nothing until the mode changes.
    const ViewModelPtr late = build(viewModel.get());
    // The late child shares the root's modifiers but laid no block of its own, and its disposal
    // must not lift the one laid for the root.
    late->Dispose();
    EXPECT_FALSE(command.ShouldInvoke());
    // Disposing stops the watch and lifts nothing, so the mode's end is no longer heard.
    viewModel->Dispose();
    EXPECT_FALSE(command.ShouldInvoke());
    modifiers->SetModifierActive("modifier_remove_puzzles", false);
    EXPECT_FALSE(command.ShouldInvoke());
    EXPECT_FALSE(Finished());
}

// The flow may come to the tutorial just as the player taps the settings, or once they are open.
TEST_F(TutorialDaily, OverAnotherScreenOrOneOpeningItWaitsForTheNextTime) {
    // Keeps the flow from showing the tutorial by itself, so that the handler can be called by
    // hand at a chosen moment.
    game.SetRemote("vq_dialog_settings", "{dialog_list: {tutorial_daily: {active: false}}}");
    StartWithCompleted(3);
    IHandlerShowDialogFlow* handler = nullptr;
    // Several handlers are registered under one interface, so the tutorial's own is picked out by
    // its key.
    for (IHandlerShowDialogFlow* each : ProjectContainer().ResolveAll<IHandlerShowDialogFlow>())
        if (each->KeyHandler() == KeysScreenTutorialDaily::KeyHandler) handler = each;
    ASSERT_TRUE(handler);

    // With 0 frames the tap has only just been made and settings may still be opening; with 60
    // they have had time to open. ShowDialog must answer false in both cases.
    for (const int frames : {0, 60}) {
        game.WaitVisible("WindowScreenMain/button_settings");
        const Vector2 at = game.AreaOf("WindowScreenMain/button_settings").Center();
        game.TouchDown(at);
        game.TouchUp(at);
        game.Frames(frames);
        EXPECT_FALSE(game.Await(handler->ShowDialog({}))) << frames;
        game.Seconds(1);
        EXPECT_FALSE(Showing()) << frames;
        game.Back();
        game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
        game.Seconds(1);
    }
    EXPECT_FALSE(Finished());
    EXPECT_THAT(game.TakeEvents("tutorial"), IsEmpty());

    // Active again, the tutorial shows in the next run: the two refused attempts neither finished
    // it nor used it up.
    game.SetRemote("vq_dialog_settings",
                   "{dialog_list: {tutorial_daily: {active: true, priority: 1}, "
                   "daily_reward: {active: false}}}");
    game.Restart();
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
}

}  // namespace
}  // namespace jigsaw
