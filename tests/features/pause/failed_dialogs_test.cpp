#include <optional>
#include <stdexcept>

#include "ecs/world/runner_world.hpp"
#include "engine/task/task.hpp"
#include "features/game_screen/return_button.hpp"
#include "features/pause/pause.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "puzzle/board/zones/zone_scroll.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

/// Each show waits for what the test gives it: an answer, or a failure.
template <class T>
struct Pending {
    int shown = 0;
    std::optional<TaskSource<T>> source;

    Task<T> Next() {
        ++shown;
        // Replacing the source gives each show a fresh, unsettled task, so a second show is not
        // answered by what settled the first.
        source.emplace();
        return source->GetTask();
    }

    // A show must have come first: the source is empty until Next() runs. The tests assert on the
    // shown count before they call this.
    void Fail() { source->TrySetException(std::make_exception_ptr(std::runtime_error("dialog is gone"))); }
};

class DialogPause final : public ICommandShowDialogPause {
public:
    Pending<std::string> answer;
    const ConfigShowDialogPause& GetKeyResponse() const override { return _keys; }
    void ReadAhead() override {}
    Task<std::string> Show() override { return answer.Next(); }

private:
    ConfigShowDialogPause _keys;
};

class ConfirmationRestart final : public ICommandShowConfirmationRestart {
public:
    Pending<bool> answer;
    Task<bool> ShowConfirmation() override { return answer.Next(); }
};

class ConfirmationReturn final : public ICommandShowConfirmationReturnPuzzle {
public:
    Pending<bool> answer;
    Task<bool> ShowConfirmation() override { return answer.Next(); }
};

/// A dialog of the running puzzle that fails must never leave it paused behind it.
class FailedDialogs : public PuzzleTest {
protected:
    FailedDialogs() {
        game.screenSize = {540, 960};
        game.installProject = [this](Container& project) {
            project.BindInstance<ICommandShowDialogPause>(pause).OnlyFor<IEcsSystem>();
            project.BindInstance<ICommandShowConfirmationRestart>(restart).OnlyFor<IEcsSystem>();
            project.BindInstance<ICommandShowConfirmationReturnPuzzle>(giveBack).OnlyFor<IEcsSystem>();
        };
    }

    // The runner is resolved again on each call, so the answer is for the scene that is current at
    // that moment.
    static bool IsPlaying() { return SceneContainer().Resolve<IRunnerWorld>().IsActive(); }

    DialogPause pause;
    ConfirmationRestart restart;
    ConfirmationReturn giveBack;
};

TEST_F(FailedDialogs, APauseFlowThatFailsIsLoggedAndPlayGoesOnWithTheRunKept) {
    Open();
    player.Place(2);

    game.Back();
    game.Frames(3);
    ASSERT_EQ(pause.answer.shown, 1);
    EXPECT_FALSE(IsPlaying());
    pause.answer.Fail();
    game.Frames(3);
    EXPECT_TRUE(IsPlaying());
    // Taking the error here leaves the count at the end of the test to the restart's failure
    // alone.
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // The flow is over, so the next request opens the dialog again; now the restart's confirmation fails.
    game.Back();
    game.Frames(3);
    ASSERT_EQ(pause.answer.shown, 2);
    pause.answer.source->TrySetResult(pause.GetKeyResponse().KeyActionRestart());
    game.Frames(3);
    ASSERT_EQ(restart.answer.shown, 1);
    EXPECT_FALSE(IsPlaying());
    restart.answer.Fail();
    game.Seconds(1);
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(player.CountInPlace(), 2);
    player.Place(1);
    EXPECT_EQ(player.CountInPlace(), 3);
}

// The dialog's way out to the main screen puts the loading overlay up first, and the overlay would hold every
// later pause off.
TEST_F(FailedDialogs, APauseFlowThatFailsUnderTheLoadingOverlayItPutUpTakesTheOverlayDown) {
    Open();
    auto& overlay = game.Resolve<ICommandShowHideScreenLoad>();

    game.Back();
    game.Frames(3);
    ASSERT_EQ(pause.answer.shown, 1);
    // The test puts the overlay up itself while the pause flow still waits, which gives the
    // failure below an overlay to take down.
    game.Await(overlay.ShowScreenLoad());
    ASSERT_NE(overlay.GetScreenLoadShown(), nullptr);
    pause.answer.Fail();
    game.Seconds(1);
    EXPECT_EQ(overlay.GetScreenLoadShown(), nullptr);
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    game.Back();
    game.Frames(3);
    EXPECT_EQ(pause.answer.shown, 2);
}

TEST_F(FailedDialogs, AReturnConfirmationThatFailsIsLoggedAndReturnsNothing) {
    Open();
    Bring(21, {0.8f, 0.2f});
    game.Frames(30);
    // Counted after the piece is brought and things have settled, so a return made in spite of the
    // failure would show as a different number.
    const int inTray = Tray().GetItemsCount();

    game.Tap("button_return_puzzles");
    game.Frames(3);
    ASSERT_EQ(giveBack.answer.shown, 1);
    EXPECT_FALSE(IsPlaying());
    giveBack.answer.Fail();
    game.Seconds(1);
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(Tray().GetItemsCount(), inTray);
}

}  // namespace
}  // namespace jigsaw
