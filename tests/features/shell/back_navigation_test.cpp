#include <gmock/gmock.h>

#include "features/shell/app_routing/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class BackOnTheMainScreen : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    void BackToMain() {
        for (int press = 0; press < 3 && game.OpenWindows().size() > 1; ++press) {
            game.Back();
            game.Seconds(1.5);
        }
        ASSERT_THAT(game.OpenWindows(), ElementsAre(KeyWindow::WindowScreenMain));
    }
};

// The main screen answers the back key by asking whether to leave; a press that comes while a tap of it is
// still opening another window belongs to that window, and must not bring the question over it.
TEST_F(BackOnTheMainScreen, APressJustAfterATapNeverAsksToLeaveOverTheWindowThatOpens) {
    const std::string buttons[] = {"WindowScreenMain/button_settings", "WindowScreenMain/button_coins",
                                   "marigold_card"};
    for (const std::string& button : buttons) {
        for (int frames = 0; frames < 4; ++frames) {
            game.WaitVisible(button);
            const Vector2 at = game.AreaOf(button).Center();
            game.TouchDown(at);
            game.TouchUp(at);
            game.Frames(frames);
            game.Back();
            game.Seconds(2);
            EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogConfirmation)))
                << button << ", back " << frames << " frames after the tap";
            BackToMain();
        }
    }

    // Once alone, it asks again.
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
}

}  // namespace
}  // namespace jigsaw
