/*
 * Checks the loading overlay and the notice of a lost connection in a running game, through open
 * windows, visible controls and reported events. The fixture starts the game and drops the events
 * of that launch, so a test reads only what it causes. Overlay tests show and hide through one
 * command, sometimes before the earlier call has ended; connection tests put texture events on the
 * bus and let game time pass. A test that needs another remote value has to quit, set it and start
 * again.
 */
#include "engine/reflect/assets.hpp"
#include "events/bus/event_bus.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/alert_low_loading.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Loading : public GameTest {
protected:
    void SetUp() override {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        // Drops what the launch reported; the exact event lists and counts below would otherwise
        // include it.
        game.TakeEvents();
    }

    bool IsOpen(std::string_view key) const {
        // Value only answers whether the matcher holds and records no failure, so callers can
        // expect either result.
        return testing::Value(game.OpenWindows(), Contains(std::string(key)));
    }

    // Resolved at each call because some tests quit and start the game midway, and a reference
    // kept from before would belong to the earlier run.
    ICommandShowHideScreenLoad& Overlay() const { return game.Resolve<ICommandShowHideScreenLoad>(); }
};

TEST_F(Loading, AHideBeforeTheOverlayHasLoadedKeepsItAway) {
    const Task<> showing = Overlay().ShowScreenLoad();
    // The show has not been awaited, so this hide overtakes the loading. The flag tells how the
    // closing is reported: false gives "close", true gives "cancel".
    Overlay().HideScreenLoad(false);
    game.Await(showing);
    // Leaves time for an overlay that finished loading late to appear, which is the failure looked
    // for.
    game.Seconds(2);
    EXPECT_FALSE(IsOpen(KeyWindow::WindowScreenLoad));
    EXPECT_FALSE(Overlay().GetScreenLoadShown());
}

TEST_F(Loading, AShowWhileTheOverlayHidesWaitsAndBringsItBackWithItsCancel) {
    game.Await(Overlay().ShowScreenLoad());
    Overlay().HideScreenLoad(false);
    // Two frames in, the overlay is still on its way out, so the next show meets a hide in
    // progress.
    game.Frames(2);
    bool cancelled = false;
    const Task<> again = Overlay().ShowScreenLoad({[&] { cancelled = true; }});
    game.Await(again);
    // The Cancel button comes only after a delay, so time must pass before it can be tapped.
    game.Seconds(6);
    ASSERT_TRUE(IsOpen(KeyWindow::WindowScreenLoad));

    game.Tap("WindowScreenLoad/button_cancel");
    EXPECT_TRUE(cancelled);
    // Whoever showed it decides whether it goes.
    Overlay().HideScreenLoad(true);
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    std::vector<std::string> events = game.TakeEvents("screens");
    // The taken events also cover other screens, such as the splash that each showing reports, so
    // only the overlay's own are kept.
    std::erase_if(events,
                  [](const std::string& event) { return event.find("dialog_loading") == std::string::npos; });
    EXPECT_THAT(
        events,
        ElementsAre(R"(screens {"dialog_loading":"open"})", R"(screens {"dialog_loading":"close"})",
                    R"(screens {"dialog_loading":"open"})", R"(screens {"dialog_loading":"cancel"})"));
}

TEST_F(Loading, TheOverlayOutlivesTheHidingOfAllWindows) {
    game.Await(Overlay().ShowScreenLoad());
    // A puzzle start depends on this: it hides every window while the overlay has to go on
    // covering the screen.
    game.Await(game.Resolve<IServiceNavigation>().HideAllWindows());
    game.Seconds(1);
    EXPECT_TRUE(IsOpen(KeyWindow::WindowScreenLoad));
}

TEST_F(Loading, TheStartUpAndEachShowingOfTheOverlayReportTheSplashOpenAndClosed) {
    // Taking the events also removes them, so each call returns only what was reported since the
    // one before.
    const auto splash = [&] {
        std::vector<std::string> events = game.TakeEvents("screens");
        std::erase_if(
            events, [](const std::string& event) { return event.find(R"("splash")") == std::string::npos; });
        return events;
    };
    // SetUp has already dropped the first launch's events, so a second launch is needed to see its
    // splash.
    game.Restart();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);
    EXPECT_THAT(splash(), ElementsAre(R"(screens {"splash":"open"})", R"(screens {"splash":"close"})"));

    for (int showing = 0; showing < 2; ++showing) {
        game.Await(Overlay().ShowScreenLoad());
        Overlay().HideScreenLoad(false);
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
        // The close goes out when the overlay has faded away.
        game.Seconds(1);
    }
    EXPECT_THAT(splash(), ElementsAre(R"(screens {"splash":"open"})", R"(screens {"splash":"close"})",
                                      R"(screens {"splash":"open"})", R"(screens {"splash":"close"})"));
}

TEST_F(Loading, TheCancelButtonComesAfterTheRemoteDelayAndNeverForANegativeOne) {
    struct Case {
        int delaySec;
        double waited;
        bool shown;
    };
    // The two cases of 3 s bracket the delay: no button at 2.5 s, a button at 3.5 s. The case of
    // 7200 shows that a long delay is not cut down to something within 8 s.
    for (const Case& step : {Case{0, 0.5, true}, Case{3, 2.5, false}, Case{3, 3.5, true}, Case{-1, 8, false},
                             Case{7200, 8, false}}) {
        SCOPED_TRACE(testing::Message() << step.delaySec << " s, after " << step.waited << " s");
        // SetUp has started the game already; the new delay has to be in place before a start.
        game.Quit();
        game.SetRemote(KeyRemoteConfig::VqDialogLoading,
                       "{show_button_cancel_time_sec: " + std::to_string(step.delaySec) + "}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);

        bool cancelled = false;
        game.Await(Overlay().ShowScreenLoad({[&] { cancelled = true; }}));
        game.Seconds(step.waited);
        ASSERT_TRUE(IsOpen(KeyWindow::WindowScreenLoad));
        EXPECT_EQ(game.IsVisible("WindowScreenLoad/button_cancel"), step.shown);
        // The wait refuses a negative time, and says so.
        if (step.delaySec < 0)
            EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot wait a negative time")));
        if (step.shown) {
            game.Tap("WindowScreenLoad/button_cancel");
            EXPECT_TRUE(cancelled);
        }
        // A step whose button was tapped closes as cancelled, the others as an ordinary close.
        Overlay().HideScreenLoad(step.shown);
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    }
}

class ConnectionLost : public Loading {
protected:
    // Puts the outcome of a texture load on the bus directly, so the alert can be driven without
    // loading anything.
    void Raise(bool succeeded) const {
        auto& bus = game.Resolve<IEventBus>();
        succeeded ? bus.Raise(EventTextureLoadSucceed{}) : bus.Raise(EventTextureLoadFailed{});
    }
};

TEST_F(ConnectionLost, FailuresWithoutASuccessForTheDelayBringOneSnackbarForTwoSeconds) {
    // Ten failures 0.4 s apart take 4 s, and 1.2 s more makes 5.2 s since the first. The last
    // failure came at 3.6 s, so a delay that began anew with each one would not be over yet.
    for (int failure = 0; failure < 10; ++failure) {
        Raise(false);
        game.Seconds(0.4);
    }
    game.Seconds(1.2);  // five seconds after the first
    EXPECT_TRUE(IsOpen(KeyWindow::WindowSnackbarAlert));
    EXPECT_TRUE(game.IsVisible("WindowSnackbarAlert/label_message"));

    // Now at 7.6 s, past the two seconds that the snackbar stays up.
    game.Seconds(2.4);
    EXPECT_FALSE(IsOpen(KeyWindow::WindowSnackbarAlert));
    const std::vector<std::string> events = game.TakeEvents("dialog");
    // One opening and one closing for ten failures: the later ones bring no snackbar of their own.
    ASSERT_EQ(events.size(), 2);
    EXPECT_THAT(events[0], HasSubstr(R"({"connection_lost":{"open")"));
    EXPECT_THAT(events[1], HasSubstr(R"({"connection_lost":{"close")"));
}

TEST_F(ConnectionLost, ASuccessWithinTheDelayCallsTheAlertOff) {
    Raise(false);
    game.Seconds(3);
    Raise(true);
    // Runs to 8 s after the failure, well past the five at which the alert would have come.
    game.Seconds(5);
    EXPECT_FALSE(IsOpen(KeyWindow::WindowSnackbarAlert));
    EXPECT_THAT(game.TakeEvents("dialog"), IsEmpty());

    // The next failure counts afresh.
    Raise(false);
    game.Seconds(5.5);
    EXPECT_TRUE(IsOpen(KeyWindow::WindowSnackbarAlert));
}

TEST_F(ConnectionLost, TheDelayIsTakenAsItStandsAndOneBelowNoneIsNone) {
    for (const int delaySec : {7200, -5}) {
        SCOPED_TRACE(delaySec);
        game.Quit();
        game.SetRemote(KeyRemoteConfig::VqDialogConnectionLost,
                       "{show_dialog_time_sec: " + std::to_string(delaySec) + "}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        Raise(false);
        game.Seconds(1);
        // With -5 the snackbar is up within the first second; with 7200 it is not.
        EXPECT_EQ(IsOpen(KeyWindow::WindowSnackbarAlert), delaySec < 0);
        // By now the snackbar of the negative delay has had its two seconds, while the long delay
        // has still brought none.
        game.Seconds(8);
        EXPECT_FALSE(IsOpen(KeyWindow::WindowSnackbarAlert));
    }
}

TEST_F(ConnectionLost, TheBlackListKeepsTheAlertFromThePageThatTheScreenShowsNotFromTheScreen) {
    const WindowWidgets* window = game.Resolve<IServiceNavigation>().GetWindowFocused(true);
    ASSERT_TRUE(window && window->ViewModel());
    const std::string screen = window->ViewModel()->WidgetId();
    const ModelPage* selected =
        ExtensionsViewModel::GetRootPaging(*window->ViewModel())->GetPageSelectedOrDefault();
    ASSERT_TRUE(selected && selected->ViewModelPage);
    const std::string page = selected->ViewModelPage->WidgetId();
    // With equal ids the two halves of the test could not tell a listed screen from a listed page.
    ASSERT_NE(screen, page);
    // The list as its author keeps it, picking ids one after another.
    const auto blackList = Assets::Load<ConfigShowAlertBlackList>("config/alert_low_loading");

    // The entry goes into the loaded asset itself, and the running alert sees it without a
    // restart. The screen's id alone does not hold the alert back.
    blackList->Add(ValueTextDropdown(screen));
    Raise(false);
    game.Seconds(5.5);
    EXPECT_TRUE(IsOpen(KeyWindow::WindowSnackbarAlert));
    // Lets the snackbar close, so that its opening and closing are both taken here and the empty
    // list expected at the end speaks of the second failure alone.
    game.Seconds(2.5);
    EXPECT_THAT(game.TakeEvents("dialog"), testing::SizeIs(2));

    blackList->Add(ValueTextDropdown(page));
    EXPECT_THAT(blackList->Values(), ElementsAre(screen, page));
    Raise(false);
    game.Seconds(5.5);
    EXPECT_FALSE(IsOpen(KeyWindow::WindowSnackbarAlert));
    EXPECT_THAT(game.TakeEvents("dialog"), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
