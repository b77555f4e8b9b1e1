#include "features/game/welcome_back.hpp"

#include <stdexcept>

#include "ecs/world/runner_world.hpp"
#include "engine/task/task.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

/// Its interstitial is ready as the test says, and its answer comes when the test gives it.
class DialogFocusExpand final : public ICommandShowDialogFocusExpand {
public:
    bool ready = true;
    int shown = 0;
    std::optional<TaskSource<std::string>> answer;

    bool IsReady() const override { return ready; }
    const ConfigShowDialogFocusExpand& GetKeyResponse() const override { return _config; }
    Task<std::string> Invoke(ModelLevel, StateLevelProgress, bool) override {
        ++shown;
        // A task source takes one result, so each show gets a new one. Before the first show the
        // optional is empty, which is why the tests assert the count before they answer.
        answer.emplace();
        return answer->GetTask();
    }

private:
    ConfigShowDialogFocusExpand _config;
};

class WelcomeBackTest : public PuzzleTest {
protected:
    WelcomeBackTest() {
        game.installProject = [this](Container& project) {
            project.BindInstance<ICommandShowDialogFocusExpand>(dialog);
        };
    }

    void LeaveAndReturn() {
        game.SetMinimized(true);
        game.Frames(2);
        game.SetMinimized(false);
        game.Frames(3);
    }

    static bool IsPlaying() { return SceneContainer().Resolve<IRunnerWorld>().IsActive(); }

    DialogFocusExpand dialog;
};

TEST_F(WelcomeBackTest, AReturnIsGreetedAndPlayGoesOnAfterContinueOrAFailedDialog) {
    Open();
    game.SetMinimized(true);
    game.Frames(3);
    EXPECT_EQ(dialog.shown, 0);
    game.SetMinimized(false);
    game.Frames(3);
    ASSERT_EQ(dialog.shown, 1);
    EXPECT_FALSE(IsPlaying());
    dialog.answer->TrySetResult(dialog.GetKeyResponse().keyActionContinue);
    game.Frames(3);
    EXPECT_TRUE(IsPlaying());

    LeaveAndReturn();
    ASSERT_EQ(dialog.shown, 2);
    // A dialog that fails must not leave the puzzle paused: play resumes and one error is logged.
    dialog.answer->TrySetException(std::make_exception_ptr(std::runtime_error("no dialog")));
    game.Frames(3);
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // With nothing ready, the count stays at 2 and play goes on unasked.
    dialog.ready = false;
    LeaveAndReturn();
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(WelcomeBackTest, ExitLeavesThePuzzle) {
    Open();
    LeaveAndReturn();
    ASSERT_EQ(dialog.shown, 1);
    dialog.answer->TrySetResult(dialog.GetKeyResponse().keyActionExit);
    // Leaving is seen by the world being gone, not merely inactive, so the test waits for that
    // condition rather than a fixed number of frames.
    game.WaitUntil([] { return !SceneContainer().Resolve<IRunnerWorld>().World(); }, "the puzzle's end");
}

}  // namespace
}  // namespace jigsaw
