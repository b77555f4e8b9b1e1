#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/files.hpp"
#include "engine/scene/context.hpp"
#include "features/notifications/command_action_send_notification.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/device/notifications/provider_notification_localization.hpp"
#include "services/device/notifications/provider_notifications.hpp"
#include "services/device/notifications/service_notifications.hpp"
#include "support/game_test.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The time here is a time of day, so the entry comes back each evening.
constexpr auto Evening = R"({type: regular, id: E, time: "19:00:00", localization_keys: ["4"]})";
// The time here is a wait that counts from the pause, not a time of day: a pause at 10:15:55 gives
// 12:15:55.
constexpr auto Once = R"({type: once, id: O, timespan_since_session: "2:00:00", localization_keys: ["4"]})";

DateTime May(int day, int hour, int minute = 0, int second = 0) {
    return {2024, 5, day, hour, minute, second};
}

// Starts nothing by itself, so that a test can set its remote value and settings before the first
// StartAt.
class Notifications : public GameTest {
protected:
    // The braces are doubled because the text goes through fmt. The three regular days include the
    // current one: on 1 May at 20:00 that evening is over, and only those of the 2nd and 3rd are
    // left to schedule.
    void Configure(std::string_view entry) {
        game.SetRemote(KeyRemoteConfig::VqNotification,
                       fmt::format("{{send_notification_regular_days: 3, notification_list: [{}]}}", entry));
    }

    // Quits before it moves the clock, so that the run that ends never sees the jump. What was
    // stored carries over to the new run, which makes the same call good for a first start and for
    // a later one.
    void StartAt(DateTime time) {
        game.Quit();
        game.clock.SetUtcTicks(time.Ticks());
        game.Start();
        game.WaitProjectInitialized();
    }

    // Moves the clock first, so that the pass made on minimizing reckons from the new moment, and
    // then brings the game back, so that the test goes on with an active one.
    void PauseAt(DateTime time) {
        game.clock.SetUtcTicks(time.Ticks());
        game.SetMinimized(true);
        game.SetMinimized(false);
    }

    /// "identifier id hour:minute" of each.
    std::vector<std::string> Scheduled() {
        std::vector<std::string> lines;
        for (const auto& [identifier, channel, sent] :
             game.Resolve<NotificationCenterStandIn>().Scheduled()) {
            // The identifier is the centre's own number, while the id is read from the intent data
            // that travels with the notification.
            lines.push_back(fmt::format("{} {} {}", identifier,
                                        FromJson<ModelNotificationIntentData>(sent.intentData).id,
                                        sent.fireTime.ToString("HH:mm")));
        }
        return lines;
    }
};

TEST_F(Notifications, ARegularEntryIsToppedUpAndNeverScheduledTwice) {
    Configure(Evening);
    game.AddSettings("notifications: {answerDelaySec: 0.5}");
    StartAt(May(1, 18));
    EXPECT_THAT(game.TakeEvents(), testing::Contains(R"(dialog {"dialog_native_notifications":null})"));
    // The first start alone schedules nothing; the entries come with the pause below.
    EXPECT_THAT(Scheduled(), IsEmpty());

    // The second pause at the same moment must neither add an entry nor number the old ones anew.
    for (int pause = 0; pause < 2; ++pause) {
        PauseAt(May(1, 20));
        EXPECT_THAT(Scheduled(),
                    ElementsAre("1 E_2024-05-02T19:00:00 19:00", "2 E_2024-05-03T19:00:00 19:00"));
    }
    EXPECT_THAT(ReadFile(game.dataFolder / "stand_ins/notifications.json"),
                testing::AllOf(HasSubstr("A quiet moment"), HasSubstr("Just you and a beautiful picture.")));

    // The window of three days now runs from 2 to 4 May. The evening of the 3rd keeps its number
    // 2, which shows that it was left alone, and only the 4th is new, as number 3.
    StartAt(May(2, 20));
    EXPECT_THAT(Scheduled(), ElementsAre("2 E_2024-05-03T19:00:00 19:00", "3 E_2024-05-04T19:00:00 19:00"));
    // An evening that passed while the game was shut leaves no state behind.
    EXPECT_TRUE(game.Resolve<IServiceNotifications>().GetState("E_2024-05-02T19:00:00").IsEmpty());
    // Nobody opened the game from the passed notification, so no event may mention one.
    EXPECT_THAT(game.TakeEvents(), testing::Each(testing::Not(HasSubstr("notif"))));
}

// At the top of the value's ranges the stand-in's file must still be read at the next start.
TEST_F(Notifications, AYearOfEveryEntryThatAValueMayHoldIsKeptForTheNextStart) {
    // Eight entries and 366 days are the most that the value accepts, which makes 2928
    // notifications in one file.
    std::vector<std::string> entries;
    for (int entry = 0; entry < 8; ++entry)
        entries.push_back(
            fmt::format(R"({{type: regular, id: E{}, time: "19:00:00", localization_keys: ["4"]}})", entry));
    game.SetRemote(KeyRemoteConfig::VqNotification,
                   fmt::format("{{send_notification_regular_days: 366, notification_list: [{}]}}",
                               fmt::join(entries, ", ")));
    StartAt(May(1, 12));
    // An hour before and an hour after still lie ahead of 19:00, so the evening of the first day
    // counts both times and the number stays the same.
    PauseAt(May(1, 13));
    ASSERT_THAT(Scheduled(), SizeIs(8 * 366));

    StartAt(May(1, 14));
    EXPECT_THAT(Scheduled(), SizeIs(8 * 366));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Notifications, AOneTimeEntryMovesOnUntilItFiresAndOnlyInTheFirstLaunch) {
    Configure(Once);
    StartAt(May(1, 10, 15, 40));
    PauseAt(May(1, 10, 15, 55));
    // The wait is added to the moment of the pause: 10:15:55 and two hours give 12:15:55, shown as
    // 12:15. Ten seconds later the sum is 12:16:05, and the new number 2 standing alone shows that
    // the first was replaced.
    EXPECT_THAT(Scheduled(), ElementsAre("1 O 12:15"));
    PauseAt(May(1, 10, 16, 5));
    EXPECT_THAT(Scheduled(), ElementsAre("2 O 12:16"));

    // By 13:00 the reminder of 12:16 has fired. From then on neither this pause nor the second
    // launch may schedule it again.
    PauseAt(May(1, 13));
    EXPECT_THAT(game.TakeEvents("notif"), ElementsAre(HasSubstr(R"("type_id":"once")")));
    EXPECT_THAT(Scheduled(), IsEmpty());
    StartAt(May(1, 14));
    EXPECT_THAT(Scheduled(), IsEmpty());
}

TEST_F(Notifications, ALaunchFromOneIsReported) {
    Configure(Evening);
    // Counts as the installation, from which the two days in the event below are reckoned.
    StartAt(May(1, 13, 47));
    game.AddSettings("notifications: {launchFromNewest: true}");
    StartAt(May(3, 14, 47));
    // The moment 14:47 is reported as 14:30, the half hour that it lies in.
    EXPECT_THAT(game.TakeEvents("notif"),
                ElementsAre(R"(notif {"type_id":"regular","localization_keys":"4","local_time":"14:30",)"
                            R"("puzzles_complete":0,"days_from_install":2,"days_missed":2})"));

    // Intent data that is valid JSON but no object costs one logged error, and an empty object
    // names no notification. Neither may end in an event, which is asked once for both.
    game.Resolve<INotificationCenter>().OnReceived({.intentData = "[1]"});
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    game.Resolve<INotificationCenter>().OnReceived({.intentData = "{}"});
    EXPECT_THAT(game.TakeEvents("notif"), IsEmpty());
}

TEST_F(Notifications, NothingIsScheduledWhileInactiveOrAfterAFailedStart) {
    // The failing permission keeps the service from starting, which is logged once; the pause
    // after it must then pass without a schedule and without trouble.
    game.AddSettings("notifications: {permission: Fail}");
    StartAt(May(1, 12));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("did not start")));
    PauseAt(May(1, 13));
    EXPECT_THAT(Scheduled(), IsEmpty());

    // With the permission granted again, the inactive value is the only thing left that can hold
    // the schedule back.
    game.AddSettings("notifications: {permission: Allow}");
    game.SetRemote(KeyRemoteConfig::VqNotification, "{active: false}");
    StartAt(May(1, 14));
    EXPECT_THAT(Scheduled(), IsEmpty());
}

TEST_F(Notifications, TheSendNowCommandReplacesOnlyItsOwnAndTheOneTimeOnes) {
    Configure(fmt::format("{}, {}", Evening, Once));
    StartAt(May(1, 10));
    game.Await(game.Resolve<CommandActionSendNotification>().InvokeWidget({}, {}, {}, {}));
    // The command's own two come first under new numbers, and the reminder that waited for 12:00
    // is gone, while the three dated evenings stay.
    EXPECT_THAT(Scheduled(), ElementsAre("5 E 10:00", "6 O 10:00", HasSubstr("05-01"), HasSubstr("05-02"),
                                         HasSubstr("05-03")));

    // Just beyond the ten seconds after which the command's notifications are due.
    game.Seconds(10.1);
    EXPECT_THAT(game.TakeEvents("notif"),
                testing::AllOf(testing::SizeIs(2),
                               testing::Each(HasSubstr(R"("type_id":null,"localization_keys":null)"))));
}

TEST_F(Notifications, TheCheatSendsAllOfEveryEntryNumberedAcrossEntriesAndNothingWhileInactive) {
    const auto pressCheat = [&] {
        game.Await(ProjectContainer()
                       .ResolveByName<ICommandActionWidget>("CommandActionCheatSendNotifications")
                       ->InvokeWidget({}, {}, {}, {}));
    };
    // The ordinary schedule stands in the same centre, so only the lines with a cheat's id are
    // kept.
    const auto cheats = [&] {
        std::vector<std::string> lines = Scheduled();
        std::erase_if(lines,
                      [](const std::string& line) { return line.find(" cheat_") == std::string::npos; });
        return lines;
    };
    Configure(fmt::format("{}, {}", Evening, Once));
    // Half a minute past the hour leaves room for the second of waiting and the ten until the
    // notifications are due: all of it still falls in 10:00.
    StartAt(May(1, 10, 0, 30));
    game.Seconds(1);
    pressCheat();
    // The two evenings that the regular entry would schedule, then the one-time entry, all due ten seconds
    // from now.
    EXPECT_THAT(cheats(), ElementsAre(HasSubstr(" cheat_0 10:00"), HasSubstr(" cheat_1 10:00"),
                                      HasSubstr(" cheat_2 10:00")));

    game.SetRemote(KeyRemoteConfig::VqNotification, "{active: false}");
    StartAt(May(1, 14));
    game.Seconds(1);
    pressCheat();
    // The cheats of 10:00 may still be listed, so the test asks only that none was made at 14:00.
    EXPECT_THAT(cheats(), testing::Each(Not(HasSubstr(" 14:00"))));
}

TEST_F(Notifications, ABadTimeDoesNotKeepProgressFromBeingSaved) {
    game.SetRemote(KeyRemoteConfig::VqNotification, "{start_night_time: late}");
    StartAt(May(1, 12));
    // Minimizing is what saves the coins. The kill then ends the run without an orderly quit, so
    // that nothing but that save can bring 777 back.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 777, {});
    game.SetMinimized(true);
    game.Kill();

    StartAt(May(1, 13));
    EXPECT_EQ(game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"), 777);
    game.Quit();
    // Refused as it arrives, once at each start, and the last good times hold for every pass.
    const char* key = "Exception at remote config value vq_notification";
    const char* refused = "start_night_time: the text is no time";
    EXPECT_THAT(log.TakeErrors(), ElementsAre(key, refused, key, refused));
}

TEST_F(Notifications, TextsTakeTurnsWhateverBecomesOfTheKeys) {
    StartAt(May(1, 12));
    ConfigNotificationRegular entry;
    entry.id = "E";
    // Gives one character for each draw, with a dash for a draw that finds no text. The entry is
    // the same throughout, so the record of used keys carries over from call to call.
    const auto draw = [&](std::vector<std::string> keys, int count) {
        entry.localizationIds = std::move(keys);
        std::string drawn;
        while (count-- > 0) {
            drawn += game.Resolve<IProviderNotificationLocalization>()
                         .GetLocalization(entry)
                         .keyLocalization.value_or("-");
        }
        return drawn;
    };

    // The order of the first round is free, but later rounds must repeat it: after 3142 come
    // 31423142.
    const std::string firstRound = draw({"1", "2", "3", "4"}, 4);
    EXPECT_THAT(firstRound, testing::UnorderedElementsAre('1', '2', '3', '4'));
    EXPECT_EQ(draw({"1", "2", "3", "4"}, 8), firstRound + firstRound);
    EXPECT_THAT(draw({"1", "2"}, 4), testing::AnyOf("1212", "2121"));
    // A key named twice is still one key: it is drawn each time and stands once in the record,
    // which the draw without keys leaves as it was.
    EXPECT_EQ(draw({"5", "5"}, 3), "555");
    EXPECT_EQ(draw({}, 1), "-");
    EXPECT_EQ(ToJsonValue(game.Resolve<IStorage<StateNotificationLocalization>>().SmartState().Get())
                  .At("m")
                  .At("E")
                  .Dump(),
              R"(["5"])");

    // A key that the entry no longer names stays in its list while the list is no longer than the keys, and
    // goes when its turn comes.
    auto& record = game.Resolve<IStorage<StateNotificationLocalization>>().SmartState();
    StateNotificationLocalization state = record.Get();
    // The newest draw stands in front, so here 3 was used last and 1 before it. After the draw the
    // list holds the drawn key and then 3, and the next draw must give the other of the two keys
    // that the entry names.
    state.SetList("E", {"3", "1"});
    record.Set(state);
    const std::string drawn = draw({"1", "2"}, 1);
    EXPECT_THAT(*record.Get().GetList("E"), ElementsAre(drawn, "3"));
    EXPECT_NE(draw({"1", "2"}, 1), drawn);
    EXPECT_THAT(*record.Get().GetList("E"), SizeIs(2));
}

TEST(NotificationTexts, TheRecordOfUsedKeysIsAbsentUntilTheFirstDrawAndLosesOnlyTheFirstOfAKey) {
    StateNotificationLocalization state = FromJson<StateNotificationLocalization>("{}");
    EXPECT_FALSE(state.GetList("E"));
    // Removing takes the first match in each list: 2, 1, 2 becomes 1, 2 and then 2. The list of F
    // loses its only key and stays as an empty one, unlike after Clear, when there is no list at
    // all.
    state.SetList("E", {"2", "1", "2"});
    state.SetList("F", {"1"});
    state.Remove("2");
    state.Remove("1");
    EXPECT_THAT(*state.GetList("E"), ElementsAre("2"));
    EXPECT_THAT(*state.GetList("F"), IsEmpty());
    state.Clear();
    EXPECT_FALSE(state.GetList("E"));
    EXPECT_EQ(ToJson(state), R"({"m":{}})");
}

TEST(NotificationTimes, TimesInTheNightAndBeforeAMorningNightMoveToItsEnd) {
    // The start of the night belongs to it and the end does not, so 22:00 moves and 9:00 stays. A
    // night over midnight ends on the next day for 23:30 but on the same day for 7:00. With a
    // night from 1:00 to 6:00 the half hour after midnight moves as well, though the night has not
    // begun, while 23:00 of the evening before stays.
    const struct {
        const char* start;
        const char* finish;
        DateTime asked;
        DateTime corrected;
    } cases[] = {
        {"22:00:00", "09:00:00", May(1, 23, 30), May(2, 9)},  {"22:00:00", "09:00:00", May(2, 7), May(2, 9)},
        {"22:00:00", "09:00:00", May(1, 22), May(2, 9)},      {"22:00:00", "09:00:00", May(2, 9), May(2, 9)},
        {"22:00:00", "09:00:00", May(2, 12), May(2, 12)},     {"1:00:00", "6:00:00", May(2, 12), May(2, 12)},
        {"1:00:00", "6:00:00", May(2, 0, 30), May(2, 6)},     {"1:00:00", "6:00:00", May(2, 1), May(2, 6)},
        {"1:00:00", "6:00:00", May(2, 6, 30), May(2, 6, 30)}, {"1:00:00", "6:00:00", May(1, 23), May(1, 23)},
    };
    for (const auto& row : cases) {
        ProviderValueExpr<std::shared_ptr<ConfigNotificationsLocal>> config([&] {
            return std::make_shared<ConfigNotificationsLocal>(
                ConfigNotificationsLocal{.startNightTime = row.start, .finishNightTime = row.finish});
        });
        EXPECT_EQ(ProviderTimeCorrection(config).GetTimeCorrected(row.asked).ToString("s"),
                  row.corrected.ToString("s"));
    }
}

}  // namespace
}  // namespace jigsaw
