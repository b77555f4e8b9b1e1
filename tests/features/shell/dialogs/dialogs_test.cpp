/*
 * Exercises dialogs that are shown by a command and answered through a task: which key ends the
 * wait, what hides the window, and who keeps the pooled options meanwhile. Most tests ask a
 * question through the confirmation window, act on it with taps, swipes or the back key, and then
 * await the answer. The option lists are also tested alone, without a window. The snackbar tests
 * at the end follow the bar's time on screen when alerts overlap or are closed early.
 */
#include <cmath>

#include "engine/core/pools.hpp"
#include "engine/reflect/assets.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::Not;

// Starts the game and lets the launch settle, so that the dialog a test asks for is the one on
// top.
class AwaitedDialogs : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    /// The question of the exit dialog, in the confirmation window, awaiting the given keys.
    Task<ResultShowWindow> Ask(std::vector<std::string> keys, bool autoHideWindow = true) {
        // The options decide which keys end the wait and whether the window then hides by itself.
        // They are moved into the call, so nothing here holds on to them afterwards.
        OptionsAwaitActions options(autoHideWindow);
        for (std::string& key : keys) options.AddAction(std::move(key));
        return game.Resolve<ICommandShowWindowAwaitActions>().ShowWindow(
            KeyWindow::WindowDialogConfirmation,
            Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/dialog_exit"), nullptr, std::move(options));
    }

    bool IsDialogOpen() const {
        return testing::Value(game.OpenWindows(), Contains(KeyWindow::WindowDialogConfirmation));
    }

    /// Drags the card by that far, downwards in screen pixels, and lets it rest.
    void SwipeCard(float pixels) {
        const Rect card = game.AreaOf("WindowDialogConfirmation/card");
        const Vector2 from = card.Center();
        // Screen y grows upwards, so a drag down subtracts: from y = 900 by 300 pixels ends at y =
        // 600.
        game.Drag(from, from - Vector2{0, pixels});
        game.Seconds(1);
    }
};

TEST_F(AwaitedDialogs, TheScreenBeneathSinksBackWhileADialogIsUpAndComesForwardAsItGoes) {
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Looks the window up anew at each call and reads the scale of its body, the part that sinks.
    const auto scale = [] {
        return WindowSystem::FindOpened(KeyWindow::WindowScreenMain)
            ->Object()
            .Find("body")
            ->Transform()
            .LocalScale();
    };
    EXPECT_EQ(scale(), Vector2::One);
    Task<ResultShowWindow> answer = Ask({"button_confirm", "button_cancel"});
    // Eight frames catch the change halfway, strictly between 1 and 0.96, which proves that the
    // screen glides and does not jump.
    game.Frames(8);
    EXPECT_LT(scale().x, 1);
    EXPECT_GT(scale().x, 0.96f);
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Seconds(0.5);
    EXPECT_FLOAT_EQ(scale().x, 0.96f);

    game.Tap("WindowDialogConfirmation/button_cancel");
    game.Await(answer);
    game.Seconds(0.5);
    EXPECT_EQ(scale(), Vector2::One);
}

TEST_F(AwaitedDialogs, TheFirstAwaitedKeyEndsTheWaitAndHidesTheWindow) {
    const Task<ResultShowWindow> asking = Ask({"button_confirm", "button_cancel"});
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    // Nobody gave the cross an action, so it stays away.
    EXPECT_FALSE(game.IsVisible("WindowDialogConfirmation/button_close"));
    game.Tap("WindowDialogConfirmation/button_cancel");

    const ResultShowWindow result = game.Await(asking);
    EXPECT_EQ(result.KeyResponse, "button_cancel");
    EXPECT_FALSE(IsDialogOpen());
}

// The empty key tells the caller that nobody answered, so it must be told apart from every awaited
// key.
TEST_F(AwaitedDialogs, AWindowClosedByOtherMeansEndsTheWaitWithoutAnAnswer) {
    const Task<ResultShowWindow> asking = Ask({"button_confirm"});
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Await(game.Resolve<IServiceNavigation>().HideAllWindows());

    EXPECT_EQ(game.Await(asking).KeyResponse, "");
}

// The second call must not queue behind the first or take over its keys: it completes within a few
// frames with an empty key, while the first still gets its own answer.
TEST_F(AwaitedDialogs, ASecondAskForTheWindowOnTopAnswersNothingAtOnceAndLeavesTheFirstBe) {
    const Task<ResultShowWindow> first = Ask({"button_confirm"});
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    const Task<ResultShowWindow> second = Ask({"button_cancel"});
    game.Frames(5);
    // Asserted, since the result on the next line may be read only from a completed task.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().KeyResponse, "");

    game.Tap("WindowDialogConfirmation/button_confirm");
    EXPECT_EQ(game.Await(first).KeyResponse, "button_confirm");
}

// With autoHideWindow false the answer still comes at the press, but the window is handed to the
// caller, who then has to hide it.
TEST_F(AwaitedDialogs, TheWindowStaysForItsCallerWhenItIsNotToHide) {
    const Task<ResultShowWindow> asking = Ask({"button_confirm"}, false);
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_confirm");
    const ResultShowWindow result = game.Await(asking);
    // Time enough for a hide that comes late to show itself.
    game.Seconds(1);
    ASSERT_TRUE(result.Window);
    EXPECT_TRUE(IsDialogOpen());

    game.Await(game.Resolve<IServiceNavigation>().HideWindowAsync(result.Window));
    EXPECT_FALSE(IsDialogOpen());
}

// The swipe answers "button_close" because that key is among the awaited ones. The distance
// decides: 40 pixels bring the card back to within a pixel of its start, while 0.6 of its height
// counts as leaving.
TEST_F(AwaitedDialogs, ASwipeFarEnoughDownAnswersWithTheExitKeyAndAShortOneGlidesBack) {
    const Task<ResultShowWindow> asking = Ask({"button_confirm", "button_close"});
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    const Rect start = game.AreaOf("WindowDialogConfirmation/card");

    SwipeCard(40);
    EXPECT_FALSE(asking.IsCompleted());
    EXPECT_NEAR(game.AreaOf("WindowDialogConfirmation/card").y, start.y, 1);

    SwipeCard(start.height * 0.6f);
    EXPECT_EQ(game.Await(asking).KeyResponse, "button_close");
}

// Without "button_close" there is no answer for the swipe to give, so the card rests where the
// finger left it. The dialog goes on waiting, and its button still works.
TEST_F(AwaitedDialogs, ASwipedDialogWithoutAnExitActionStaysWhereItWasLeftAndStillAnswers) {
    const Task<ResultShowWindow> asking = Ask({"button_confirm"});
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    const Rect start = game.AreaOf("WindowDialogConfirmation/card");

    SwipeCard(start.height * 0.6f);
    EXPECT_TRUE(IsDialogOpen());
    const Rect left = game.AreaOf("WindowDialogConfirmation/card");
    // A card 500 pixels high is dragged by 300 and must rest more than 150 from its start, which
    // rules out a glide back.
    EXPECT_GT(std::abs(left.y - start.y), start.height * 0.3f);
    SwipeCard(start.height * 0.6f);
    EXPECT_EQ(game.AreaOf("WindowDialogConfirmation/card").y, left.y) << "no second swipe";
    EXPECT_FALSE(asking.IsCompleted());
    game.Tap("WindowDialogConfirmation/button_confirm");
    EXPECT_EQ(game.Await(asking).KeyResponse, "button_confirm");
}

// Options give their lists back to the pool when the call is done, yet a window left open still
// needs its button's work. The test reuses the pool while the window is open to see that the two
// do not mix.
TEST_F(AwaitedDialogs, WorkOnAWindowLeftOpenOutlivesTheOptionsThatTheCallGaveBack) {
    auto& command = game.Resolve<ICommandShowWindowAwaitActions>();
    const auto config = Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/dialog_exit");
    // Builds work that counts its runs in the caller's variable, so that variable must outlive
    // every press.
    const auto counter = [](int& count) {
        return OptionsAwaitActions::Action{[&count] {
            ++count;
            return Task<>();
        }};
    };
    int closes = 0;
    int strays = 0;
    OptionsAwaitActions options(/*autoHideWindow=*/false);
    options.AddAction("button_confirm").AddAction("button_close", counter(closes));
    // A copy shares its lists with the original, which lets the test see them emptied from
    // outside.
    const OptionsAwaitActions kept = options;
    const Task<ResultShowWindow> asking =
        command.ShowWindow(KeyWindow::WindowDialogConfirmation, config, nullptr, options);
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_confirm");
    const ResultShowWindow result = game.Await(asking);
    EXPECT_EQ(result.KeyResponse, "button_confirm");
    EXPECT_THAT(kept.GetActions(), testing::IsEmpty()) << "the keys went back to their pool";

    // A command taken from the pool now must not be the one that the open window still holds.
    OptionsAwaitActions(true).AddAction("button_close", counter(strays));
    // The press must run the work given for this window. If the window held a command that had
    // gone back to the pool, the stray counter would rise instead.
    game.Tap("WindowDialogConfirmation/button_close");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(strays, 0);
    game.Await(game.Resolve<IServiceNavigation>().HideWindowAsync(result.Window));

    // With autoDispose false the lists stay with the caller, so the key is still there after the
    // answer.
    OptionsAwaitActions own(/*autoHideWindow=*/true, /*autoDispose=*/false);
    own.AddAction("button_cancel");
    const Task<ResultShowWindow> again =
        command.ShowWindow(KeyWindow::WindowDialogConfirmation, config, nullptr, own);
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_cancel");
    EXPECT_EQ(game.Await(again).KeyResponse, "button_cancel");
    EXPECT_THAT(own.GetActions(), testing::ElementsAre("button_cancel"));
}

using AwaitOptions = RuntimeTest;

// Dispose respects the autoDispose flag and here keeps everything, while ExecuteDispose gives the
// lists back regardless of it. A key with work goes among the commands and not the awaited
// actions, which is why "button_info" is missing from the list.
TEST_F(AwaitOptions, GiveTheirKeysAndWorkBackOnlyWhenToldAndThenHoldNothingOfThePools) {
    {
        const OptionsAwaitActions::Action nothing{[] { return Task<>(); }};
        OptionsAwaitActions options(/*autoHideWindow=*/true, /*autoDispose=*/false);
        options.AddAction("button_confirm").AddAction("button_info", nothing);
        options.Dispose();
        EXPECT_THAT(options.GetActions(), testing::ElementsAre("button_confirm"));
        ASSERT_NE(options.GetCommands(), nullptr);

        options.ExecuteDispose();
        EXPECT_THAT(options.GetActions(), testing::IsEmpty());
        EXPECT_EQ(options.GetCommands(), nullptr);
        // A second call must find nothing left to give back; a list returned twice could later be
        // handed to two users.
        options.ExecuteDispose();
        // A key added now takes a list from the pool again, instead of writing into one that the pool holds.
        options.AddAction("button_cancel");
        EXPECT_THAT(options.GetActions(), testing::ElementsAre("button_cancel"));
    }
    // Checked after the block, when the options have been destroyed with "button_cancel" still in
    // them. That key must not turn up in a list taken from the pool.
    EXPECT_THAT(*PoolList<std::string>::Spawn(), testing::IsEmpty()) << "the next user got stale keys";
}

TEST_F(AwaitedDialogs, WorkOnShownRunsOnTheShownWindowAndAKeyPressedMeanwhileAnswersWhenItEnds) {
    auto& command = game.Resolve<ICommandShowWindowAwaitActions>();
    const auto config = Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/dialog_exit");
    // Holds the work on show unfinished until the test completes it, which opens a stretch of time
    // in which to press the button.
    const TaskSource<> onShownEnds;
    bool wasOpenOnShown = false;
    int confirmWork = 0;
    OptionsAwaitActions options(/*autoHideWindow=*/true);
    // Work given for an awaited key never runs: the key only ends the wait.
    options.AddAction("button_confirm", OptionsAwaitActions::Action{[&] {
                          ++confirmWork;
                          return Task<>();
                      }});
    // The same key is added again without work, and this is what makes it an awaited one.
    options.AddAction("button_confirm").AddAction(KeyCommandShow::OnShown, OptionsAwaitActions::Action{[&] {
                                                      wasOpenOnShown = IsDialogOpen();
                                                      return onShownEnds.GetTask();
                                                  }});
    const Task<ResultShowWindow> asking =
        command.ShowWindow(KeyWindow::WindowDialogConfirmation, config, nullptr, std::move(options));
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Seconds(0.5);
    EXPECT_TRUE(wasOpenOnShown);
    game.Tap("WindowDialogConfirmation/button_confirm");
    game.Seconds(0.5);
    EXPECT_FALSE(asking.IsCompleted()) << "the press waits for the work on show";

    // The press made earlier was remembered, so finishing the work is enough to bring the answer
    // without another tap.
    onShownEnds.TrySetResult();
    EXPECT_EQ(game.Await(asking).KeyResponse, "button_confirm");
    EXPECT_EQ(confirmWork, 0);
    EXPECT_FALSE(IsDialogOpen());

    // Awaited itself, it answers as soon as the window is up.
    const Task<ResultShowWindow> onShown = Ask({KeyCommandShow::OnShown, "button_confirm"});
    // Possible because the first dialog has closed; an ask for a window already on top would get
    // an empty key.
    EXPECT_EQ(game.Await(onShown).KeyResponse, KeyCommandShow::OnShown);
}

// The back key counts as the cross: "escape" gives "button_close", while each of the two buttons
// gives its own key.
TEST_F(AwaitedDialogs, TheConfirmationAnswersWithTheKeyOfTheButtonOrEscape) {
    auto& confirmation = game.Resolve<ICommandShowDialogConfirmation>();
    const auto config = Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/dialog_exit");
    for (const std::string_view press : {"button_confirm", "button_close", "escape"}) {
        const Task<std::string> asking = confirmation.ShowConfirmation(config, nullptr);
        game.WaitWindow(KeyWindow::WindowDialogConfirmation);
        if (press == "escape") {
            game.Back();
        } else {
            game.Tap("WindowDialogConfirmation/" + std::string(press));
        }
        EXPECT_EQ(game.Await(asking), press == "escape" ? "button_close" : press);
        // The answer may come before the window is gone, so each round waits for the close before
        // it asks again.
        game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    }
}

class Snackbars : public AwaitedDialogs {
protected:
    Task<> Show() {
        return game.Resolve<ICommandShowSnackbarAlert>().Show(
            Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/snackbar_connection_lost"), nullptr);
    }

    bool IsBarOpen() const {
        return testing::Value(game.OpenWindows(), Contains(KeyWindow::WindowSnackbarAlert));
    }
};

// The second alert comes at 1.5 seconds and moves the end to 3.5. The bar must therefore be up at
// 3.0 and gone at 3.8, and the second call completes at once, as it has no bar to wait for.
TEST_F(Snackbars, ASecondAlertKeepsTheBarUpTwoSecondsMoreWithoutABarOfItsOwn) {
    const Task<> first = Show();
    game.Seconds(1.5);
    const Task<> second = Show();
    EXPECT_TRUE(second.IsCompleted());
    game.Seconds(1.5);
    EXPECT_TRUE(IsBarOpen());
    game.Seconds(0.8);
    EXPECT_FALSE(IsBarOpen());
    game.Await(first);
}

// Time left over from the closed bar must not shorten the next one, which is therefore still up
// 1.8 seconds after its own start.
TEST_F(Snackbars, TheCloseButtonEndsTheBarAtOnceAndTheNextGetsItsFullTime) {
    const Task<> first = Show();
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    game.Tap("WindowSnackbarAlert/button_close");
    game.Await(first);
    EXPECT_FALSE(IsBarOpen());

    const Task<> next = Show();
    game.Seconds(1.8);
    EXPECT_TRUE(IsBarOpen());
    // The task of an alert ends with its bar, so nothing is open right after the wait.
    game.Await(next);
    EXPECT_FALSE(IsBarOpen());
}

}  // namespace
}  // namespace jigsaw
