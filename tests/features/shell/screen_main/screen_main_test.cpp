/*
 * Drives the main screen by touches and the back key, and checks that input arriving during a
 * transition does not take effect in the wrong place. The tests vary the time between two inputs,
 * let the transition end, then read the open windows or the selected page.
 */
#include <gmock/gmock.h>

#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

class MainScreen : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
    }

    void BackToMain() {
        // Gives up after three presses, so a window that will not close fails the assertion
        // instead of looping for ever. The size check stops before a press on the main screen
        // alone, which would bring up the question to leave.
        for (int press = 0; press < 3 && game.OpenWindows().size() > 1; ++press) {
            game.Back();
            game.Seconds(1.5);
        }
        ASSERT_THAT(game.OpenWindows(), ElementsAre(KeyWindow::WindowScreenMain));
    }

    std::string PageShown() {
        const auto& window = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenMain));
        const ModelPage* page = window.GetModelPagingRoot()->GetPageSelected();
        // An empty string stands for no selected page, so a comparison fails plainly instead of
        // reading through null.
        return page ? page->KeyPage : "";
    }
};

// The main screen answers the back key by asking whether to leave; a press that comes while a tap of it is
// still opening another window belongs to that window, and must not bring the question over it.
TEST_F(MainScreen, APressJustAfterATapNeverAsksToLeaveOverTheWindowThatOpens) {
    const std::string buttons[] = {"WindowScreenMain/button_settings", "WindowScreenMain/button_coins",
                                   "marigold_card"};
    for (const std::string& button : buttons) {
        // From 0, where no frame is run between touch and back key, up to 3: twelve combinations
        // over the three buttons.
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
    // Shows that the key can raise the question at all; without this the checks above would pass
    // even if it never came.
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
}

TEST_F(MainScreen, ATabTappedWhileAPageComesInIsLeftAsItWas) {
    game.Tap("daily_tab");
    // Comes straight after the first tap, while the daily page is still moving in, and is
    // therefore dropped, not queued.
    game.Tap("categories_tab");
    game.Seconds(2);
    EXPECT_EQ(PageShown(), "page_daily");
    EXPECT_THAT(game.TextOf("daily_tab"), StartsWith("checked"));
    // The prefix tells the two states apart, since "unchecked" also contains "checked".
    EXPECT_THAT(game.TextOf("categories_tab"), StartsWith("unchecked"));

    game.Tap("categories_tab");
    game.Seconds(2);
    EXPECT_EQ(PageShown(), "page_categories");
    EXPECT_THAT(game.TextOf("daily_tab"), StartsWith("unchecked"));
}

}  // namespace
}  // namespace jigsaw
