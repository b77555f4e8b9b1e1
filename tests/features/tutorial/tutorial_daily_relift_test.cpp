#include <gmock/gmock.h>

#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/shell/key_window.hpp"
#include "features/tutorial/screen_tutorial_daily.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

class TutorialDailyRelift : public GameTest {
protected:
    TutorialDailyRelift() {
        game.SetRemote("vq_daily_puzzles",
                       "{dialog_onboarding_daily: {show_overlay: true, need_puzzles_complete: 3}}");
        game.SetRemote("vq_dialog_settings",
                       "{dialog_list: {tutorial_daily: {active: true, priority: 1}, "
                       "daily_reward: {active: false}}}");
    }

    /// With enough puzzles completed, until the tutorial shows.
    void StartShowing() {
        game.Start();
        game.WaitProjectInitialized();
        for (int i = 0; i < 3; ++i) game.Resolve<IServiceLevelStatistics>().AddLevelCompleted("marigold", {});
        game.Restart();
        game.WaitProjectInitialized();
        game.Seconds(3);
        game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
        game.Seconds(1);
        game.TakeEvents();
    }

    IBlockerCommandShowScreenTutorialDaily& Blocker() const {
        return game.Resolve<IBlockerCommandShowScreenTutorialDaily>();
    }

    bool Finished() const {
        return game.Resolve<IServiceTutorialState>().HasState(
            KeysScreenTutorialDaily::KeyScreenTutorialDaily);
    }

    const int block = 1;
};

// A block lifted in the frame in which it was laid comes while the closed tutorial still covers the main
// screen, so there is no tab to point at: the lift says nothing, and the tutorial waits for the next run of
// the flow, unfinished.
TEST_F(TutorialDailyRelift, ABlockLiftedWhileItStillCoversTheMainScreenLeavesItForTheNextTime) {
    StartShowing();
    Blocker().AddBlock(&block);
    Blocker().RemoveBlock(&block);
    game.Seconds(2);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(KeyWindow::WindowScreenTutorialDaily)));
    EXPECT_THAT(game.TakeEvents("tutorial"), testing::IsEmpty());
    EXPECT_FALSE(Finished());
    EXPECT_TRUE(game.Resolve<ICommandShowScreenTutorialDaily>().ShouldInvoke());

    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    game.Tap("daily_tab");
    game.WaitWindowClosed(KeyWindow::WindowScreenTutorialDaily);
    EXPECT_TRUE(Finished());
}

// A block lifted as soon as the main screen holds the focus again shows the tutorial anew while the window
// of the showing that the block ended may still be hiding. That showing's end leaves the new one be: its
// tab still ends it.
TEST_F(TutorialDailyRelift, TheTabEndsAShowingBegunWhileTheLastOneStillHid) {
    StartShowing();
    Blocker().AddBlock(&block);
    bool shownAgain = false;
    for (int frame = 0; frame < 120 && !shownAgain; ++frame) {
        game.Frames(1);
        Blocker().RemoveBlock(&block);
        shownAgain = !game.TakeEvents("tutorial").empty();
        if (!shownAgain) Blocker().AddBlock(&block);
    }
    ASSERT_TRUE(shownAgain);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    game.Seconds(1);

    game.Tap("daily_tab");
    game.Seconds(1);
    EXPECT_THAT(game.OpenWindows(), testing::Not(testing::Contains(KeyWindow::WindowScreenTutorialDaily)));
    EXPECT_TRUE(Finished());
}

}  // namespace
}  // namespace jigsaw
