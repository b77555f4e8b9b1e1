/*
 * Runs the dialogs flow inside a started game, with three test dialogs, and checks which are
 * asked, in what order and how often. Each test sets the remote list before the start, because the
 * launch runs the flow by itself, then closes the dialogs one at a time. The test dialogs write
 * their keys to one list owned by the fixture. That list is not cleared by a relaunch, so the
 * expected keys add up through a test.
 */
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/reflect/assets.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A dialog of the flow that answers once the player has closed it.
class DialogInFlow final : public Owner, public IHandlerShowDialogFlow {
public:
    DialogInFlow(std::string key, std::vector<std::string>& asked) : _key(std::move(key)), _asked(asked) {}

    std::string KeyHandler() const override { return _key; }

    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        // Noted before the dialog is awaited, so a key in the list means asked, not answered: the
        // tests read it while the dialog is still open.
        _asked.push_back(_key);
        co_await ProjectContainer().Resolve<ICommandShowDialogConfirmation>().ShowConfirmation(
            Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/dialog_exit"), nullptr);
        co_return true;
    }

private:
    std::string _key;
    std::vector<std::string>& _asked;
};

class DialogsFlow : public GameTest {
protected:
    DialogsFlow() {
        game.installProject = [this](Container& project) {
            for (DialogInFlow& dialog : _dialogs) project.BindInstance<IHandlerShowDialogFlow>(dialog);
        };
    }

    /// Until the flow's first dialog is up, or some seconds have passed without one.
    void StartAndSettle() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    void CloseDialog() {
        game.WaitWindow(KeyWindow::WindowDialogConfirmation);
        game.Tap("WindowDialogConfirmation/button_close");
        game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
        // Gives the flow time to take the answer and ask the next dialog, whose key the tests then
        // expect.
        game.Seconds(1);
    }

    std::vector<std::string> asked;

private:
    std::deque<DialogInFlow> _dialogs{{"a", asked}, {"b", asked}, {"c", asked}};
};

TEST_F(DialogsFlow, AsksByPriorityAndEachOnlyOnceTheLastHasClosed) {
    // The lowest number goes first, so 2, 1, 3 gives b, a, c. With 0, d would come before them,
    // but no handler here has that key and the flow passes over it.
    game.SetRemote("vq_dialog_settings", R"(dialog_list:
  a: {active: true, priority: 2}
  b: {active: true, priority: 1}
  c: {active: true, priority: 3}
  d: {active: true, priority: 0})");
    StartAndSettle();
    EXPECT_THAT(asked, ElementsAre("b"));
    CloseDialog();
    EXPECT_THAT(asked, ElementsAre("b", "a"));
    CloseDialog();
    EXPECT_THAT(asked, ElementsAre("b", "a", "c"));
    CloseDialog();
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(KeyWindow::WindowDialogConfirmation)));
}

TEST_F(DialogsFlow, ACooldownSurvivesARelaunchUntilItsHourHasComeRound) {
    game.SetRemote("vq_dialog_settings", R"(dialog_list:
  a: {active: true, priority: 1, cooldown_hours: 24})");
    const std::int64_t tenOClock =
        IClock::UnixEpochTicks + std::int64_t{1'718'445'600} * IClock::TicksPerSecond;
    game.clock.SetUtcTicks(tenOClock);
    StartAndSettle();
    ASSERT_THAT(asked, ElementsAre("a"));
    CloseDialog();
    EXPECT_THAT(asked, ElementsAre("a"));
    game.Quit();

    // 86,400 s less 60 is 86,340 s, still inside the cooldown after the three seconds of settling,
    // so this launch asks nothing.
    game.clock.SetUtcTicks(tenOClock + (24 * 3600 - 60) * IClock::TicksPerSecond);
    StartAndSettle();
    EXPECT_THAT(asked, ElementsAre("a"));
    game.Quit();

    // It counts from the answer, which comes a few seconds after ten, once the dialog has closed.
    game.clock.SetUtcTicks(tenOClock + (24 * 3600 + 60) * IClock::TicksPerSecond);
    StartAndSettle();
    CloseDialog();
    EXPECT_THAT(asked, ElementsAre("a", "a"));
}

// A cooldown below none or beyond ten years refuses its list whole, in the two lines of a refused record; ten
// years is taken.
TEST_F(DialogsFlow, ACooldownOutsideTenYearsRefusesTheListAndTenYearsIsTaken) {
    // Ten years are 10 * 365 * 24 = 87,600 hours, so 87,601 is the first value beyond. The
    // accepted value comes last: its key stays in the list and would spoil the zero expected of a
    // refused one.
    for (const char* hours : {"-1", "87601", "87600"}) {
        game.SetRemote(
            "vq_dialog_settings",
            std::string("dialog_list:\n  a: {active: true, priority: 1, cooldown_hours: ") + hours + "}");
        StartAndSettle();
        const bool taken = std::string_view(hours) == "87600";
        EXPECT_EQ(asked.size(), taken ? 1u : 0u) << hours;
        EXPECT_EQ(log.TakeErrors().size(), taken ? 0u : 2u) << hours;
        if (taken) CloseDialog();
        game.Quit();
    }
}

TEST_F(DialogsFlow, ASingleTryIsUsedUpWhereItIsMadeAndALoneDialogNeitherFollowsNorIsFollowed) {
    // The launch asks a, passes over b, which must be alone, and goes on to c. d is inactive, so
    // its priority of 0 counts for nothing.
    game.SetRemote("vq_dialog_settings", R"(dialog_list:
  a: {active: true, priority: 1, show_once: true}
  b: {active: true, priority: 2, show_once: true, show_only_this_dialog: true}
  c: {active: true, priority: 3}
  d: {active: false, priority: 0})");
    StartAndSettle();
    ASSERT_THAT(asked, ElementsAre("a"));
    CloseDialog();
    // b does not follow a, and so keeps its single try; c does.
    EXPECT_THAT(asked, ElementsAre("a", "c"));
    CloseDialog();

    auto& flow = game.Resolve<IExecutorDialogsFlow>();
    // In this second run a is used up, so b comes first and, being alone, ends the run before c.
    Task<bool> run = flow.ExecuteFlow();
    game.Seconds(1);
    EXPECT_THAT(asked, ElementsAre("a", "c", "b"));
    CloseDialog();
    EXPECT_TRUE(game.Await(run)) << "and nothing follows b";
    EXPECT_THAT(asked, ElementsAre("a", "c", "b"));

    // Now a and b are both used up, which leaves c, as it has no limit of its own.
    run = flow.ExecuteFlow();
    game.Seconds(1);
    EXPECT_THAT(asked, ElementsAre("a", "c", "b", "c"));
    CloseDialog();
    EXPECT_TRUE(game.Await(run));
}

TEST_F(DialogsFlow, ARunOncePerLaunchOffersNothingMore) {
    game.SetRemote("vq_dialog_settings", R"(execute_once: true
dialog_list:
  a: {active: true, priority: 1})");
    StartAndSettle();
    CloseDialog();
    // The launch has made the one run allowed. The dialog has neither show_once nor a cooldown, so
    // only execute_once can turn this run down.
    EXPECT_FALSE(game.Await(game.Resolve<IExecutorDialogsFlow>().ExecuteFlow()));
    EXPECT_THAT(asked, ElementsAre("a"));
}

}  // namespace
}  // namespace jigsaw
