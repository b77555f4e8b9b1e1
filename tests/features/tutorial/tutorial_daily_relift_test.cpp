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

    bool Finished() const {
        return game.Resolve<IServiceTutorialState>().HasState(
            KeysScreenTutorialDaily::KeyScreenTutorialDaily);
    }
};

// A block lifted in the frame in which it was laid comes while the closed tutorial still covers the main
// screen, so there is no tab to point at: the lift says nothing, and the tutorial waits for the next run of
// the flow, unfinished.
TEST_F(TutorialDailyRelift, ABlockLiftedWhileItStillCoversTheMainScreenLeavesItForTheNextTime) {
    game.Start();
    game.WaitProjectInitialized();
    for (int i = 0; i < 3; ++i) game.Resolve<IServiceLevelStatistics>().AddLevelCompleted("marigold", {});
    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    game.WaitWindow(KeyWindow::WindowScreenTutorialDaily);
    game.Seconds(1);

    auto& blocker = game.Resolve<IBlockerCommandShowScreenTutorialDaily>();
    const int block = 1;
    game.TakeEvents();
    blocker.AddBlock(&block);
    blocker.RemoveBlock(&block);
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

}  // namespace
}  // namespace jigsaw
