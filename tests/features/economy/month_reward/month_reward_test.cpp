/*
 * Completes puzzles of June 2024 and follows the rewards for reaching given parts of the month,
 * from the reported progress to the coins in the wallet. The parts come from the remote
 * configuration, and completing levels through the level events service moves the month forward.
 * Claims go either through the snackbar and the reward screen or straight through the apply
 * command. Tests then compare the events, the wallet and the saved state of the month, so puzzles
 * have to be completed before a claim is looked for.
 */
#include <fmt/format.h>

#include <limits>

#include "engine/scene/context.hpp"
#include "features/economy/month_reward/reward_month.hpp"
#include "features/shell/context_window_flow/executor_context_window_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_events.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/levels_test.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr auto Snackbar = KeyWindow::WindowSnackbarRewardMonth;
constexpr auto Screen = KeyWindow::WindowScreenRewardMonth;

class MonthReward : public LevelsTest {
protected:
    MonthReward() {
        // June has 30 days, so 25 percent is 7.5 puzzles and is reached with the eighth, and 50
        // percent is reached with the fifteenth. The tests pick their day ranges around these two
        // steps.
        game.SetRemote(KeyRemoteConfig::VqDailyPuzzles,
                       "{reward_month_complete: [{percent: 25, contents: {coins: 50}}, "
                       "{percent: 50, contents: {coins: 100}}]}");
        // The dialogs of the flow would cover the snackbar.
        game.SetRemote(KeyRemoteConfig::VqDialogSettings,
                       "{dialog_list: {daily_reward: {active: false}, tutorial_daily: {active: false}}}");
    }

    /// Completes the June 2024 puzzles of these days, as the end of a puzzle does.
    void CompleteDays(int first, int last) {
        // The progress is saved before the event is raised, so listeners already find the puzzle
        // complete. The two-digit day matters for the id: day 8 is 2024_06_08.
        for (int day = first; day <= last; ++day) {
            const std::string id = fmt::format("2024_06_{:02}", day);
            Progress().SetStateProgress(id, {.cuttingId = Cutting(36), .everCompleted = true});
            game.Resolve<IServiceLevelEvents>().CompleteLevel(Level(id), Options(36), {});
        }
    }

    std::vector<std::string> Paid() {
        // The month is stored under month and short year, unlike the puzzle ids, which start with
        // the year. A month without a list of rewards reads as an empty one. An entry reads "25
        // received" once paid and just "25" while it waits.
        const std::optional<std::vector<StateRewardMonth>> rewards =
            game.Resolve<IStorage<StateRewardMonthOverall>>().Get("06_24").rewards;
        std::vector<std::string> paid;
        for (const StateRewardMonth& reward : rewards.value_or(std::vector<StateRewardMonth>{}))
            paid.push_back(std::to_string(reward.progressPercent) + (reward.received ? " received" : ""));
        return paid;
    }

    IServiceWallet& Wallet() { return game.Resolve<IServiceWallet>(); }

    /// With these parts of the month from outside, plays half of June and claims once: what the claim paid.
    int ClaimHalfTheMonthOf(const std::string& parts) {
        // This takes the place of the parts set in the constructor and so has to come before the
        // start.
        game.SetRemote(KeyRemoteConfig::VqDailyPuzzles, "{reward_month_complete: " + parts + "}");
        Start();
        // Fifteen of thirty puzzles make exactly 50 percent, so parts up to and including 50 are
        // reached.
        CompleteDays(1, 15);
        ICommandRewardMonthApply& apply = game.Resolve<ICommandRewardMonthApply>();
        EXPECT_TRUE(apply.ShouldInvoke());
        const int paid = apply.Invoke({}).count;
        // One call has to settle everything that was reached; a part left over would keep the
        // command available.
        EXPECT_FALSE(apply.ShouldInvoke());
        return paid;
    }
};

TEST_F(MonthReward, EachReachedPartIsReportedOnceAndOneClaimPaysThemAllAndCountsThemIn) {
    Start();
    game.TakeEvents();
    // Seven of 30 is about 23 percent, just short of the first part; the eighth puzzle makes about
    // 27.
    CompleteDays(1, 7);
    EXPECT_THAT(game.TakeEvents("month_reward"), IsEmpty());
    CompleteDays(8, 8);
    EXPECT_THAT(game.TakeEvents("month_reward"),
                ElementsAre(R"(month_reward {"month":{"2024_06":{"progress":25}}})",
                            R"(month_reward {"progress":25})"));
    // Completing the same day again adds nothing to the month, so the part is not reported a
    // second time.
    CompleteDays(8, 8);
    EXPECT_THAT(game.TakeEvents("month_reward"), IsEmpty());
    CompleteDays(9, 15);
    EXPECT_THAT(game.TakeEvents("month_reward"), Contains(R"(month_reward {"progress":50})"));

    // A fixed balance gives the later numbers: 1000 plus 50 and 100 for the two parts is 1150.
    Wallet().SetCurrencyAmount(KeyCurrency::KeyCoins, 1000, {});
    Start();
    game.WaitWindow(Snackbar);
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"month_reward_snackbars":"show"})"));
    game.Tap("WindowSnackbarRewardMonth/button_claim");
    game.WaitWindow(Screen);
    // The wallet holds the sum as soon as the screen is open, while its label still shows 1000 and
    // catches up within the next two seconds.
    EXPECT_EQ(Wallet().GetCurrencyAmount(KeyCurrency::KeyCoins), 1150);
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(R"(currency {"earn":{"place":"dialog_month_reward","currency_type":{"coins":150}}})"));
    EXPECT_EQ(game.TextOf("WindowScreenRewardMonth/label_coins"), "1000");
    EXPECT_THAT(Paid(), ElementsAre("25 received", "50 received"));
    game.Seconds(2);
    EXPECT_EQ(game.TextOf("WindowScreenRewardMonth/label_coins"), "1150");
    EXPECT_THAT(game.OpenWindows(), Not(Contains(Snackbar)));
    // Only the reward and coin sounds are kept, so clicks and other sounds do not disturb the
    // exact order compared below.
    std::vector<std::string> heard;
    for (const PlayedSound& sound : game.PlayedSounds()) {
        if (sound.clip.find("reward") != std::string::npos || sound.clip.ends_with("s_coins_fly"))
            heard.push_back(sound.clip);
    }
    EXPECT_THAT(heard, ElementsAre("sounds/s_reward_notice_show", "sounds/s_reward_notice_hide",
                                   "sounds/i_reward", "sounds/s_coins_fly"));

    game.Tap("WindowScreenRewardMonth/button_continue");
    game.WaitWindowClosed(Screen);
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"month_reward_snackbars":"get"})",
                                                       R"(dialog {"month_reward":"open_stage_one"})",
                                                       R"(dialog {"month_reward":"open_stage_two"})",
                                                       R"(dialog {"month_reward":"close"})"));
    EXPECT_EQ(game.TextOf("WindowScreenMain/label_coins"), "1150");

    // With both parts received, a new start has nothing left to offer and the balance must not
    // move.
    Start();
    game.Seconds(3);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(Snackbar)));
    EXPECT_EQ(Wallet().GetCurrencyAmount(KeyCurrency::KeyCoins), 1150);
}

// The daily reward's dialog opens after the snackbar; a claim made before it has opened shows the month's
// screen, which takes the opening dialog away: that dialog was not shown, and no fault is told.
TEST_F(MonthReward, AClaimWhileTheDailyRewardOpensTakesItAwayWithoutAFault) {
    // Overrides the constructor's setting: the daily reward may open here, and only the tutorial
    // stays off.
    game.SetRemote(KeyRemoteConfig::VqDialogSettings, "{dialog_list: {tutorial_daily: {active: false}}}");
    game.SetRemote(KeyRemoteConfig::VqDailyRewards,
                   "{need_puzzles_complete: 0, rewards_list: [{day: 1, reward: {coins: 50}}]}");
    Start();
    CompleteDays(1, 8);
    Start();
    game.WaitWindow(Snackbar);
    // Late enough for the snackbar to take the tap, and early enough that the daily reward's
    // dialog has not opened yet.
    game.Seconds(1);
    game.Tap("WindowSnackbarRewardMonth/button_claim");
    game.WaitWindow(Screen);
    game.Seconds(2);
    EXPECT_THAT(Paid(), ElementsAre("25 received"));
}

TEST_F(MonthReward, EachTapOnItsIconIsReportedOnce) {
    Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("daily_tab");
    game.WaitVisible("button_month_reward");
    game.Seconds(1);
    // Throws away the events of reaching the tab, so that the list below holds the two taps alone.
    game.TakeEvents();
    game.Tap("button_month_reward");
    game.Seconds(0.5);
    game.Tap("button_month_reward");
    game.Seconds(1);
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"daily_puzzles":"month_reward_tap"})",
                                                       R"(dialog {"daily_puzzles":"month_reward_tap"})"));
}

TEST_F(MonthReward, SwitchedOffItOffersNothingButKeepsCounting) {
    game.SetRemote(KeyRemoteConfig::VqDailyPuzzles, "{reward_month_complete_active: false}");
    Start();
    CompleteDays(1, 8);
    // Progress is still reported at 25 percent, but no reward is recorded for the month, so the
    // command has nothing to pay and no snackbar comes.
    EXPECT_THAT(game.TakeEvents("month_reward"), Contains(R"(month_reward {"progress":25})"));
    EXPECT_FALSE(game.Resolve<ICommandRewardMonthApply>().ShouldInvoke());
    Start();
    game.Seconds(3);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(Snackbar)));
    EXPECT_THAT(Paid(), IsEmpty());
    // Nor does the daily tab call for a claim that nothing would pay.
    game.WaitWindow(KeyWindow::WindowScreenMain);
    EXPECT_FALSE(game.IsVisible("daily_tab/badge"));
}

// The main screen's flow lets a dialog that must come alone wait only behind something that was shown.
TEST_F(MonthReward, ASnackbarGoneBeforeItHasShownCountsAsNothingShown) {
    Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    CompleteDays(1, 8);
    // The handlers of this flow are taken from the main screen's own container rather than the
    // project's, so the screen has to be open before they can be looked up.
    Container& screen = WindowSystem::FindOpened(KeyWindow::WindowScreenMain)
                            ->Object()
                            .RequireComponent<DiContext>()
                            .GetContainer();
    IHandlerContextWindowFlow* offer = nullptr;
    for (IHandlerContextWindowFlow* handler : screen.ResolveAll<IHandlerContextWindowFlow>())
        if (handler->Key() == Snackbar) offer = handler;
    ASSERT_TRUE(offer);

    // The task is kept rather than awaited, because the snackbar must be caught halfway through
    // its appearance.
    const Task<bool> shown = offer->Execute({});
    game.WaitUntil([] {
        const WindowBase* snackbar = WindowSystem::FindOpened(Snackbar);
        return snackbar && snackbar->GetState() == ObjectState::Showing;
    });
    // Hiding starts while the state is still Showing. The handler has to answer false, since the
    // snackbar never got as far as being shown.
    WindowSystem::FindOpened(Snackbar)->Hide().Forget();
    EXPECT_FALSE(game.Await(shown));
}

TEST_F(MonthReward, APartWithoutWholeCoinsIsReachedAndRecordedButPaysNothing) {
    // The first four parts have no contents, a fraction, a word and another currency, so each is
    // worth 0 coins and the claim pays only the 100 of the last. They are still marked as
    // received, or they would be offered again and again.
    EXPECT_EQ(
        ClaimHalfTheMonthOf("[{percent: 10}, {percent: 20, contents: {coins: 2.5}}, "
                            "{percent: 25, contents: {coins: ten}}, {percent: 30, contents: {gems: 5}}, "
                            "{percent: 50, contents: {coins: 100}}]"),
        100);
    EXPECT_THAT(Paid(),
                ElementsAre("10 received", "20 received", "25 received", "30 received", "50 received"));
}

TEST_F(MonthReward, OneClaimOfPartsWorthMoreThanABalanceHoldsPaysTheMostThereIs) {
    // The two parts add up to 4294967294, twice what an int can hold. The sum has to stop at the
    // largest int instead of wrapping round to a negative amount.
    EXPECT_EQ(ClaimHalfTheMonthOf("[{percent: 25, contents: {coins: 2147483647}}, "
                                  "{percent: 50, contents: {coins: 2147483647}}]"),
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace jigsaw
