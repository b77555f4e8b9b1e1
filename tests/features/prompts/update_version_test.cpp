/*
 * Checks how build versions are read, ordered and hashed, then plays whole game runs to see which
 * update dialog those versions bring up. A run puts the running version in the settings and a hard
 * and a soft version in the remote config, all before the game starts. It is then judged by the
 * open windows, the opened store addresses and the dialog analytics. The last tests feed versions
 * that cannot be read, and expect logged errors in place of an update dialog.
 */
#include "features/prompts/update_version.hpp"

#include <gmock/gmock.h>

#include "engine/host/application.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

TEST(BuildVersion, ComparesByTheFirstDifferenceOfItsRunsOfDigitsAndThenTheirCount) {
    struct Case {
        const char* left;
        const char* right;
        int result;
    };
    for (const Case& c : std::initializer_list<Case>{{"1.2.4", "1.2.3", 1},
                                                     {"1.2.3", "1.2.3", 0},
                                                     {"1.10", "1.9", 1},
                                                     {"1.9", "1.12", -3},
                                                     {"1.2.0", "1.2", 1},
                                                     {"1", "1.2.3", -2},
                                                     {"01.2", "1.2", 0},
                                                     {"2.0.46", "2.0 (45)", 1},
                                                     {"2.10.0-rc4", "2.10.0.4", 0},
                                                     {"0.2147483647", "0.0", 2147483647},
                                                     {"0", "2147483647", -2147483647},
                                                     {"", "0.1", -2},
                                                     {"beta", "", 0}}) {
        // The widest differences in the table, 2147483647 and -2147483647, still fit an int. Text
        // without digits has no runs at all, so "beta" ties with the empty version.
        EXPECT_EQ(BuildVersion(c.left).CompareTo(BuildVersion(c.right)), c.result)
            << c.left << " against " << c.right;
    }
    // Nothing between two dots yields no number rather than a zero; a zero there would make three
    // numbers and change the comparison by count.
    EXPECT_THAT(BuildVersion("1..2").Numbers(), ElementsAre(1, 2));
    // Digits of another script are part of a run, but no number can be read from them.
    for (const char* unreadable : {"1.99999999999", "2.\u0663", "1.2\u0663"})
        EXPECT_THROW(BuildVersion{unreadable}, std::invalid_argument) << unreadable;
}

// The operators go by the numbers, so "1.02" and "1.2" tie and neither is greater, while Equals
// goes by the text and tells them apart. Hash has to agree with Equals: the same text must give
// the same hash.
TEST(BuildVersion, EqualsByItsNumbersButIsTheSameOnlyByItsText) {
    const BuildVersion padded("1.02");
    const BuildVersion plain("1.2");
    EXPECT_TRUE(padded == plain);
    EXPECT_FALSE(padded.Equals(plain));
    EXPECT_TRUE(padded.Equals(BuildVersion("1.02")));
    EXPECT_EQ(padded.Hash(), BuildVersion("1.02").Hash());
    EXPECT_EQ(BuildVersion().Hash(), 0u);
    EXPECT_TRUE(BuildVersion("1.2.0") > plain);
    EXPECT_FALSE(plain > padded);
    EXPECT_TRUE(BuildVersion("1.3") != plain);
}

class UpdateVersion : public GameTest {
protected:
    // Everything is set before Start, since the version check belongs to the launch. The hard
    // dialog has the better priority, and daily_reward is switched off so that it does not come up
    // among the update dialogs.
    void StartWith(const char* running, const char* hard, const char* soft) {
        game.AddSettings(std::string("build: {versionName: ") + running + "}");
        game.SetRemote("vq_update_version", std::string("{hard: \"") + hard + "\", soft: \"" + soft + "\"}");
        game.SetRemote("vq_dialog_settings", R"(dialog_list:
  update_version_hard: {active: true, priority: 1}
  update_version_soft: {active: true, priority: 2}
  daily_reward: {active: false})");
        game.Start();
        game.WaitProjectInitialized();
    }

    // Keeps the events that name an update dialog, in the order they were sent, so that tests can
    // compare the whole list without minding other dialogs.
    std::vector<std::string> DialogEvents() {
        std::vector<std::string> events = game.TakeEvents("dialog");
        std::erase_if(events, [](const std::string& event) {
            return event.find("update_version") == std::string::npos;
        });
        return events;
    }
};

// Both remote versions are above the running 1.2.3, so either dialog would have cause to show; the
// hard one must win and keep the soft one away.
TEST_F(UpdateVersion, TheHardDialogStaysAndOpensTheStoreAtEveryPress) {
    StartWith("1.2.3", "1.2.4", "1.5");
    game.WaitWindow(KeyWindow::WindowDialogUpdateVersionHard);
    for (int press = 0; press < 2; ++press) {
        game.Tap("WindowDialogUpdateVersionHard/button_update");
        game.Seconds(1);
    }
    // Neither the back key nor a swipe down takes it away.
    game.Back();
    // Measured before the flick, so that the same point serves as the finger's start and as the
    // place where the title must still be afterwards.
    const Vector2 title = game.AreaOf("WindowDialogUpdateVersionHard/label_title").Center();
    game.Flick(title, title - Vector2{0, 500});
    game.Seconds(2);
    // Nor does the card follow the finger and stay where a swipe left it.
    EXPECT_EQ(game.AreaOf("WindowDialogUpdateVersionHard/label_title").Center(), title);
    // Two presses make two openings, so neither the back key nor the swipe may count as a press.
    EXPECT_EQ(game.OpenedUrls().size(), 2u);
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowDialogUpdateVersionHard));
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogUpdateVersionSoft)));
    EXPECT_THAT(DialogEvents(), ElementsAre(R"(dialog {"update_version_hard":"open"})",
                                            R"(dialog {"update_version_hard":"update"})",
                                            R"(dialog {"update_version_hard":"update"})"));
}

// A running version equal to the hard one is enough: 1.2.3 against 1.2.3 gives 0 and does not
// force an update, while 1.3 is above it and brings the soft invitation.
TEST_F(UpdateVersion, AtTheHardVersionTheSoftOneInvitesAndItsUpdateCloses) {
    StartWith("1.2.3", "1.2.3", "1.3");
    game.WaitWindow(KeyWindow::WindowDialogUpdateVersionSoft);
    game.Tap("WindowDialogUpdateVersionSoft/button_update");
    game.WaitWindowClosed(KeyWindow::WindowDialogUpdateVersionSoft);
    EXPECT_THAT(game.OpenedUrls(), ElementsAre("https://store.example.com/apps/details?id=" +
                                               std::string(Application::Identifier())));
    // Closing through the update button reports "update" alone, with no "close" after it.
    EXPECT_THAT(DialogEvents(), ElementsAre(R"(dialog {"update_version_soft":"open"})",
                                            R"(dialog {"update_version_soft":"update"})"));
}

class SoftDialogButton : public UpdateVersion, public testing::WithParamInterface<const char*> {};

// Both ways of declining report the same "close" event. The extra second gives a store page that
// opens late the time to show up in the list.
TEST_P(SoftDialogButton, OnlyClosesIt) {
    StartWith("1.2.3", "1.2.3", "1.3");
    game.WaitWindow(KeyWindow::WindowDialogUpdateVersionSoft);
    game.Tap(std::string("WindowDialogUpdateVersionSoft/") + GetParam());
    game.WaitWindowClosed(KeyWindow::WindowDialogUpdateVersionSoft);
    game.Seconds(1);
    EXPECT_THAT(game.OpenedUrls(), testing::IsEmpty());
    EXPECT_THAT(DialogEvents(), ElementsAre(R"(dialog {"update_version_soft":"open"})",
                                            R"(dialog {"update_version_soft":"close"})"));
}

INSTANTIATE_TEST_SUITE_P(UpdateVersion, SoftDialogButton, testing::Values("button_later", "button_close"));

TEST_F(UpdateVersion, AnUnreadableVersionOffersNoUpdate) {
    // Read as no number, a running version would be below every remote one and lock the game behind the
    // hard dialog.
    for (const auto& [running, hard] :
         {std::pair{"1.2.3", "1.99999999999"}, std::pair{"1.99999999999", "1.2"}}) {
        // The first round has a bad remote version, the second a bad running one; the soft 1.3 is
        // readable in both.
        StartWith(running, hard, "1.3");
        game.Seconds(3);
        const std::vector<std::string> errors = log.TakeErrors();
        EXPECT_THAT(errors, Contains(testing::HasSubstr("cannot be read"))) << running << " " << hard;
        // Both rounds use the same bad text, so one search for its digits covers the running and
        // the remote version.
        EXPECT_THAT(errors, testing::Each(Not(testing::HasSubstr("99999999999")))) << "no version is quoted";
        // A remote one is refused as it arrives, and the last good one holds.
        if (running != std::string("1.99999999999"))
            EXPECT_THAT(errors, testing::AllOf(Contains("Exception at remote config value vq_update_version"),
                                               Contains(testing::StartsWith("hard: "))));
        EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogUpdateVersionHard)));
        // In the first round 1.3 is above the running 1.2.3 and would invite by itself, so a bad
        // hard version must hold back its readable soft neighbour too.
        EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogUpdateVersionSoft)));
        EXPECT_THAT(DialogEvents(), testing::IsEmpty());
        // Ends this run, so that the next round launches anew with its own versions.
        game.Quit();
    }
}

// Read at each ask, an unreadable remote version would fail the dialogs' flow at its first dialog, at every
// launch, and no later dialog would ever be offered.
TEST_F(UpdateVersion, AnUnreadableRemoteVersionLeavesTheLaterDialogsOffered) {
    game.AddSettings("build: {versionName: 1.2.3}");
    game.SetRemote("vq_update_version", R"({hard: "1.99999999999", soft: "1.3"})");
    // The hard dialog comes first by priority, so the flow has to get past it before the daily
    // reward gets its turn.
    game.SetRemote("vq_dialog_settings", R"(dialog_list:
  update_version_hard: {active: true, priority: 1}
  daily_reward: {active: true, priority: 3})");
    game.SetRemote("vq_daily_rewards",
                   "{need_puzzles_complete: 0, rewards_list: [{day: 1, reward: {coins: 5}}]}");
    game.Start();
    game.WaitWindow(KeyWindow::WindowDialogDailyReward, 10);
    const std::vector<std::string> errors = log.TakeErrors();
    EXPECT_THAT(errors, Contains("Exception at remote config value vq_update_version"));
    // Any error of another kind, such as one from the dialogs' flow itself, fails the test here.
    EXPECT_THAT(errors, testing::Each(testing::AnyOf(testing::HasSubstr("vq_update_version"),
                                                     testing::HasSubstr("cannot be read"))));
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogUpdateVersionHard)));
}

}  // namespace
}  // namespace jigsaw
