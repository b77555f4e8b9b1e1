/*
 * Checks when a step back may close a window. One part writes a navigation config with a black
 * list, opens the start screen from the daily tab and presses back, to see whether the list holds
 * the window. The other asks for two steps back at nearly the same moment and expects a single
 * window to close. Both go by which windows remain, and the first also by the event on the
 * window's own bus.
 */
#include "features/shell/app_routing/navigate_back.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "events/bus/event_bus.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw {
namespace {

struct CaseBlackList {
    // Becomes the last part of the test's name, so it must keep to letters, digits and
    // underscores.
    std::string_view name;
    std::string_view toList;  // of the start screen, whose way back leads to the main screen
    bool goesBack;

    // Found by GoogleTest through the argument's type, so that a failure shows the list and not
    // the raw bytes of the struct.
    friend void PrintTo(const CaseBlackList& blackList, std::ostream* out) { *out << blackList.toList; }
};

class NavigateBack : public GameTest, public testing::WithParamInterface<CaseBlackList> {};

TEST_P(NavigateBack, TheBlackListKeepsAWindowOnlyFromTheWindowsItNamesExactly) {
    // The folder and its config must exist before Start. The screen_tag rule names screen_main
    // too, but must not touch the start screen.
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "config");
    WriteFile(game.assetFolder / "config/navigation_back.yaml",
              "type: ConfigNavigationBack\nblackListTransitionWindows:\n"
              "  - {from: screen_tag, toList: [screen_main]}\n"
              "  - {from: screen_start_puzzle, toList: " +
                  std::string(GetParam().toList) + "}\n");
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("daily_tab");
    game.Seconds(1);
    game.Tap("today_daily");
    auto& start = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenStartPuzzle));
    game.Seconds(1);
    int heard = 0;
    // Listens on the start window's own bus. A step back that goes through is heard once, and a
    // forbidden one not at all.
    const Subscription listening =
        start.EventBus.Register<EventScreenNavigateBack>([&](const EventScreenNavigateBack&) { ++heard; });

    game.Back();
    game.Seconds(1);
    EXPECT_EQ(game.IsVisible(KeyWindow::WindowScreenStartPuzzle), !GetParam().goesBack);
    EXPECT_EQ(heard, GetParam().goesBack ? 1 : 0);
    if (!GetParam().goesBack) {
        // The window that stays stays in play.
        game.Tap("WindowScreenStartPuzzle/button_play");
        game.WaitWindow(KeyWindow::WindowScreenLoad);
    }
}

// "[screen_mai, main]" holds pieces of "screen_main", so a comparison by part of the text would
// wrongly keep the window.
INSTANTIATE_TEST_SUITE_P(, NavigateBack,
                         testing::Values(CaseBlackList{"Forbidden", "[screen_main]", false},
                                         CaseBlackList{"OnlyTheWholeText", "[screen_mai, main]", true},
                                         CaseBlackList{"EmptyForbidsNothing", "[]", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two steps back asked together, or the second while the first is still leaving, are one: they close one
// window.
TEST_F(GameTest, TwoStepsBackAskedTogetherCloseOneWindow) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);
    game.Tap("categories_tab");
    game.Seconds(1);
    game.Tap("nature_category");
    game.WaitWindow(KeyWindow::WindowScreenTag);
    game.Seconds(1);
    const auto openStart = [&] {
        game.Tap("marigold_card");
        game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
        game.Seconds(1);
    };
    // Had both steps counted, the tag screen would be gone as well. The assertion on the empty
    // list leaves just this lambda, and guards the call of back() after it.
    const auto expectOneClosed = [&] {
        game.Seconds(2);
        EXPECT_FALSE(game.IsVisible(KeyWindow::WindowScreenStartPuzzle));
        ASSERT_FALSE(game.OpenWindows().empty());
        EXPECT_EQ(game.OpenWindows().back(), KeyWindow::WindowScreenTag);
    };
    // Zero frames puts both presses together; one frame puts the second while the first close is
    // under way. Each round ends on the tag screen, where the next can tap the card again.
    for (const int frames : {0, 1}) {
        SCOPED_TRACE(fmt::format("the back key twice, {} frames apart", frames));
        openStart();
        game.Back();
        game.Frames(frames);
        game.Back();
        expectOneClosed();
    }
    {
        SCOPED_TRACE("the back button and the back key in one frame");
        openStart();
        const Vector2 at = game.AreaOf("WindowScreenStartPuzzle/button_back").Center();
        game.TouchDown(at);
        game.TouchUp(at);
        // No frame passes between the release and the key, so both requests are pending together.
        game.Back();
        expectOneClosed();
    }
}

}  // namespace
}  // namespace jigsaw
