#include <gmock/gmock.h>

#include "features/ads/widgets/command_show_alert_no_ad.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::Not;

// Two presses within the snackbar's two seconds show it once, for two seconds after the second press; the
// second press is answered at once and the first waits until the snackbar has gone.
TEST_F(GameTest, ASecondNoAdAlertKeepsTheOneShownUpTwoSecondsMoreAndEndsAtOnce) {
    game.Start();
    game.WaitProjectInitialized();
    auto& alert = game.Resolve<ICommandShowAlertNoAdAvailable>();

    const Task<> first = alert.ShowAlertNoAds({});
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    game.Seconds(1.5);
    const Task<> second = alert.ShowAlertNoAds({});
    game.Frames(3);
    EXPECT_TRUE(second.IsCompleted()) << "a press while it is up only makes it stay longer";

    game.Seconds(1.5);
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowSnackbarAlert))
        << "three seconds after the first press, 1.5 after the second";
    EXPECT_FALSE(first.IsCompleted());

    game.Seconds(1.5);
    game.WaitWindowClosed(KeyWindow::WindowSnackbarAlert);
    game.Frames(3);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowSnackbarAlert)));
}

}  // namespace
}  // namespace jigsaw
