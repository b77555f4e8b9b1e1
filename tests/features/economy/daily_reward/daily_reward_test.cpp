/*
 * Drives the daily reward calendar and its dialog inside a running game, with the clock set by
 * hand. A test puts a calendar into the remote configuration, starts the game, and then either
 * taps in the dialog or calls the calendar's state service directly. Results are read back from
 * the wallet, the saved progress record, the reported events and the widgets on screen. The
 * configuration has to be set before the start that is to use it, and a further start in the same
 * test shows whether the dialog is offered again.
 */
#include <fmt/format.h>

#include "engine/render/image.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/economy/daily_reward/daily_reward_calendar.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/levels_test.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

constexpr auto Dialog = KeyWindow::WindowDialogDailyReward;

class DailyReward : public LevelsTest {
protected:
    DailyReward() { SetNow(DateTime(2024, 6, 10, 12)); }

    /// A calendar of `days` days that pays 50 coins on each, offered from the first start.
    void SetCalendar(int days) {
        // Each entry ends with a comma, the last one too, so the list relies on a parser that
        // accepts a trailing comma.
        std::string list;
        for (int day = 1; day <= days; ++day)
            list += "{day: " + std::to_string(day) + ", reward: {coins: 50}},";
        game.SetRemote(KeyRemoteConfig::VqDailyRewards,
                       "{need_puzzles_complete: 0, rewards_list: [" + list + "]}");
    }

    IServiceStateDailyReward& Calendar() { return game.Resolve<IServiceStateDailyReward>(); }
    StateDailyRewardProgress Record() {
        return game.Resolve<IStorage<StateDailyRewardProgress>>().SmartState().Get();
    }
    std::vector<std::string> EventsOfDialog() {
        // Other features report under "dialog" as well; dropping their lines lets a test compare
        // the exact sequence of this dialog.
        std::vector<std::string> events = game.TakeEvents("dialog");
        std::erase_if(events,
                      [](const std::string& e) { return e.find("daily_rewards") == std::string::npos; });
        return events;
    }

    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    /// Claims the current day and moves the clock on, as a player who comes back on that date would.
    void ClaimAndComeBack(DateTime date) {
        // The claim comes before the clock moves, so it is dated with the time set until now and
        // `date` is only the day of return. Called at 10 June with 11 June, it claims day 1 on the
        // 10th, and UpdateState then moves the calendar to day 2.
        Calendar().ClaimDay(Calendar().GetCurrentDay());
        SetNow(date);
        Calendar().UpdateState();
    }
};

TEST_F(DailyReward, TwoQuickClaimsPayOnceAndTheDialogClosesAndStaysAwayThatDay) {
    SetCalendar(7);
    Start();
    game.WaitWindow(Dialog);
    const int before = Coins();
    EXPECT_EQ(game.TextOf("WindowDialogDailyReward/label_coins"), std::to_string(before));
    EXPECT_FALSE(game.IsVisible("WindowDialogDailyReward/claimed"));
    // The coins fly for the claim, not for the dialog's opening.
    const auto coinsInFlight = [&] {
        return game.WaitWindow(Dialog)
            .Object()
            .Find("particles")
            ->RequireComponent<ParticleEmitter>()
            .Count();
    };
    // A second is given for any coins wrongly released by the opening to show up before the count
    // is taken.
    game.Seconds(1);
    EXPECT_EQ(coinsInFlight(), 0);

    game.Tap("WindowDialogDailyReward/button_claim");
    // The second tap follows with no wait, while the first claim is still being shown. Paying
    // twice would give before + 100 and a second "earn" event.
    game.Tap("WindowDialogDailyReward/button_claim");
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(R"(currency {"earn":{"place":"dialog_daily_bonus","currency_type":{"coins":50}}})"));
    EXPECT_EQ(Record().current, 1);
    EXPECT_THAT(Record().claimedRewards, Optional(ElementsAre(1)));
    // The counter waits for the coins to land; the day is ticked at once.
    EXPECT_EQ(game.TextOf("WindowDialogDailyReward/label_coins"), std::to_string(before));
    game.Frames(2);
    EXPECT_TRUE(game.IsVisible("WindowDialogDailyReward/claimed"));
    EXPECT_GT(coinsInFlight(), 0) << "no coins fly up from the claim";

    game.WaitWindowClosed(Dialog);
    game.Seconds(0.5);
    // Opening and closing each come with the day's number. The list is exact, so an extra line
    // from the second tap would fail it.
    EXPECT_THAT(EventsOfDialog(),
                ElementsAre(R"(dialog {"daily_rewards":"open"})", R"(dialog {"daily_rewards":{"day":1}})",
                            R"(dialog {"daily_rewards":"close"})", R"(dialog {"daily_rewards":{"day":1}})"));
    // Eleven and a half hours later it is still 10 June, so the claimed day must keep the dialog
    // away on a new start.
    SetNow(DateTime(2024, 6, 10, 23, 30));
    Start();
    game.Seconds(3);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(Dialog)));
    EXPECT_EQ(Coins(), before + 50);
}

// The flow waits for the dialog that the handler showed and is turned away while it shows. A dialog that goes
// with its scene ends that wait too, or the daily reward would never be offered again in that run.
TEST_F(DailyReward, TheFlowIsAnsweredWhenItsDialogClosesOrGoesWithItsScene) {
    SetCalendar(7);
    // The main screen's flow is kept from offering the dialog itself, so the handler called below
    // is the only one to show it.
    game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
    Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Several handlers are bound to one interface, and only the key tells them apart. The
    // assertion after the loop stops the test before a null handler is used.
    IHandlerShowDialogFlow* handler = nullptr;
    for (IHandlerShowDialogFlow* each : ProjectContainer().ResolveAll<IHandlerShowDialogFlow>())
        if (each->KeyHandler() == "daily_reward") handler = each;
    ASSERT_TRUE(handler);

    Task<bool> shown = handler->ShowDialog({});
    game.WaitWindow(Dialog);
    game.Seconds(1);
    EXPECT_TRUE(shown.IsPending());
    EXPECT_FALSE(game.Await(handler->ShowDialog({}))) << "a second dialog was offered over the first";
    game.Tap("WindowDialogDailyReward/button_close");
    game.WaitWindowClosed(Dialog);
    EXPECT_TRUE(game.Await(std::move(shown)));

    // The first task was moved away by the Await above, so the variable is free to hold the second
    // wait.
    shown = handler->ShowDialog({});
    game.WaitWindow(Dialog);
    // Opening a puzzle leaves the home scene without any tap on the dialog. Only the end of the
    // wait is checked here, not the answer it gives.
    game.OpenPuzzle();
    EXPECT_FALSE(shown.IsPending()) << "the dialog went with the home scene and the flow still waits for it";
}

TEST_F(DailyReward, MovesOnOnlyOnTheNextDateAndStartsAgainAfterAGapOrTheLastDay) {
    SetCalendar(3);
    Start();
    // Starting the game is enough to create the record: day 1 is current, and the list of claims
    // exists but is empty.
    EXPECT_EQ(Record().current, 1);
    EXPECT_THAT(Record().claimedRewards, Optional(IsEmpty()));

    // Dates count, not hours. At 23:59 on the day of the claim the calendar stays on day 1, and
    // two minutes later, past midnight, it moves to day 2. The repeated UpdateState must not move
    // it a second time.
    ClaimAndComeBack(DateTime(2024, 6, 10, 23, 59));
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);
    SetNow(DateTime(2024, 6, 11, 0, 1));
    Calendar().UpdateState();
    Calendar().UpdateState();
    EXPECT_EQ(Calendar().GetCurrentDay(), 2);

    // Skipping a date starts again.
    ClaimAndComeBack(DateTime(2024, 6, 13, 9));
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);
    EXPECT_THAT(Record().claimedRewards, Optional(IsEmpty()));

    // Days 1, 2 and 3 are claimed on 13, 14 and 15 June. The calendar has three days, so the
    // return on the 16th wraps to day 1.
    ClaimAndComeBack(DateTime(2024, 6, 14, 9));
    ClaimAndComeBack(DateTime(2024, 6, 15, 9));
    EXPECT_EQ(Calendar().GetCurrentDay(), 3);
    ClaimAndComeBack(DateTime(2024, 6, 16, 9));
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);

    // A clock set back neither restarts nor advances.
    ClaimAndComeBack(DateTime(2024, 6, 1));
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);
    EXPECT_TRUE(Calendar().IsClaimed(1));

    // Nor does a claim saved on the last day there is, which once threw at every look at the calendar.
    StateDailyRewardProgress damaged = Record();
    // No date follows MaxValue, so the day after this claim cannot be worked out. The rest of the
    // record is kept, which is why day 1 must still count as claimed.
    damaged.DateLastClaim = DateTime::MaxValue;
    game.Resolve<IStorage<StateDailyRewardProgress>>().SmartState().Set(damaged);
    Calendar().UpdateState();
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);
    EXPECT_TRUE(Calendar().IsClaimed(1));
}

TEST_F(DailyReward, AShortenedCalendarStartsAgainAndAnEmptyOneIsNeverOffered) {
    SetCalendar(7);
    Start();
    game.WaitWindow(Dialog);
    game.Tap("WindowDialogDailyReward/button_close");
    game.WaitWindowClosed(Dialog);
    // Nothing was claimed in the dialog, so the first pass claims day 1 on 10 June. Five passes
    // claim days 1 to 5 and end on 15 June with day 6 current.
    for (int day = 11; day <= 15; ++day) ClaimAndComeBack(DateTime(2024, 6, day, 9));
    EXPECT_EQ(Calendar().GetCurrentDay(), 6);

    // Day 6 does not exist in a calendar of three days, so the next start falls back to day 1,
    // which can be claimed at once.
    SetCalendar(3);
    Start();
    EXPECT_EQ(Calendar().GetCurrentDay(), 1);
    game.WaitWindow(Dialog);
    const int before = Coins();
    game.Tap("WindowDialogDailyReward/button_claim");
    EXPECT_EQ(Coins(), before + 50);
    game.WaitWindowClosed(Dialog);

    game.SetRemote(KeyRemoteConfig::VqDailyRewards, "{need_puzzles_complete: 0, rewards_list: []}");
    // Five days after the last claim, that claim can no longer be what keeps the dialog away; only
    // the empty list can.
    SetNow(DateTime(2024, 6, 20));
    Start();
    game.Seconds(3);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(Dialog)));
}

TEST_F(DailyReward, EachDayShowsItsNumberAndCoinsAndIsTickedOrOutlinedAsTheCalendarStands) {
    std::string list;
    // The amounts run from 10 to 70, so a label that showed another day's reward would be noticed.
    for (int day = 1; day <= 7; ++day)
        list += fmt::format("{{day: {}, reward: {{coins: {}}}}},", day, day * 10);
    game.SetRemote(KeyRemoteConfig::VqDailyRewards,
                   "{need_puzzles_complete: 0, rewards_list: [" + list + "]}");
    Start();
    ClaimAndComeBack(DateTime(2024, 6, 11, 9));
    ClaimAndComeBack(DateTime(2024, 6, 12, 9));
    Start();
    game.WaitWindow(Dialog);
    game.Seconds(0.5);
    // Ticked, outlined, or neither, for each day.
    const auto badges = [&] {
        std::string shown;
        for (int item = 0; item < 7; ++item) {
            // The number after # counts from 0, so label_day#0 belongs to day 1. The badges hang
            // on the day's own object, two levels above its label.
            const SceneObject& day =
                *game.Find(fmt::format("WindowDialogDailyReward/list_days/label_day#{}", item))
                     .Parent()
                     ->Parent();
            const bool claimed = day.Find("claimed")->ActiveInHierarchy();
            const bool current = day.Find("current")->ActiveInHierarchy();
            // Gives x for ticked, o for outlined, a dot for neither, and ! for both at once, which
            // no expected string contains.
            shown += claimed ? (current ? '!' : 'x') : (current ? 'o' : '.');
        }
        return shown;
    };
    EXPECT_EQ(badges(), "xxo....");
    for (int item = 0; item < 7; ++item) {
        EXPECT_EQ(game.TextOf(fmt::format("WindowDialogDailyReward/list_days/label_day#{}", item)),
                  fmt::format("Day {}", item + 1));
        EXPECT_EQ(game.TextOf(fmt::format("WindowDialogDailyReward/list_days/label_coins#{}", item)),
                  fmt::format("{} coins", (item + 1) * 10));
    }

    game.Tap("WindowDialogDailyReward/button_claim");
    game.Frames(2);
    // The claimed day swaps its outline for a tick, and day 4 is not outlined yet, since the date
    // has not changed.
    EXPECT_EQ(badges(), "xxx....");
}

TEST_F(DailyReward, DaysPastTheNinthKeepTheLargestIcon) {
    SetCalendar(10);
    Start();
    game.WaitWindow(Dialog);
    game.Seconds(0.5);
    const auto icon = [&](int day) {
        return game.Find(fmt::format("WindowDialogDailyReward/icon_day#{}", day - 1))
            .GetComponent<Image>()
            ->GetSprite();
    };
    // Two missing sprites would compare equal, so the icon must exist before the comparisons mean
    // anything. Day 4 then shows that the days do not all share one icon.
    ASSERT_TRUE(icon(10));
    EXPECT_EQ(icon(10), icon(8));
    EXPECT_NE(icon(10), icon(4));
}

TEST_F(DailyReward, WaitsForTheConfiguredCountOfCompletedPuzzles) {
    game.SetRemote(KeyRemoteConfig::VqDailyRewards,
                   "{need_puzzles_complete: 1, rewards_list: [{day: 1, reward: {coins: 50}}]}");
    Start();
    game.Seconds(3);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(Dialog)));
    // No puzzle is completed here and one is needed, so the dialog stays away, yet the record
    // already stands at day 1.
    EXPECT_EQ(Record().current, 1);
}

}  // namespace
}  // namespace jigsaw
