/*
 * Drives the game's main screen as a player would, by taps, the wheel and the back key, and checks
 * the cards of the feed, the remembered page, the reported analytics events and the windows left
 * open. Tests that need saved progress call Start, write it, and then call Open, which starts the
 * game again so that the screen is built from what was stored. Events are read with TakeEvents,
 * and a bare call to it beforehand discards those of the steps that led up to the check.
 */
#include <gmock/gmock.h>

#include "features/catalogue/tags/command_show_screen_tag.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/screen_main/command_show_screen_main.hpp"
#include "features/shell/screen_main/service_open_last_page.hpp"
#include "features/start/context_level.hpp"
#include "support/levels_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class ScreenMain : public LevelsTest {
protected:
    /// Also restarts.
    WindowWidgets& Open() {
        // Starting here means that windows, paging models and services obtained before the call
        // belong to the previous run and must be fetched again.
        Start();
        // The cast is to a reference, so a window of another type ends the test with an exception
        // instead of giving a null pointer.
        auto& window = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenMain));
        game.Seconds(0.5);
        return window;
    }

    // Joins the card and the badge into a path, such as "marigold_card/badge_locked", so a badge
    // on another card does not count.
    bool Shows(const std::string& card, const char* badge) { return game.IsVisible(card + "_card/" + badge); }
};

TEST_F(ScreenMain, AFreshProfileSeesTheBuiltInPicturesNewestFirstAndALockOnThoseForSale) {
    Open();
    EXPECT_EQ(game.TextOf("label_title"), "Puzzles");
    // The three areas together fix the order in a feed of two columns: the second card lies to the
    // right of the first on the same row, and the third starts the next row beneath the first.
    const Rect first = game.AreaOf("boats_at_sunset_card");
    const Rect second = game.AreaOf("marigold_card");
    const Rect below = game.AreaOf("paintbrushes_card");
    EXPECT_LT(first.x, second.x);
    EXPECT_FLOAT_EQ(first.y, second.y);
    EXPECT_FLOAT_EQ(first.x, below.x);
    EXPECT_NE(first.y, below.y);

    EXPECT_TRUE(Shows("mountain_trail", "badge_locked"));
    for (const char* free : {"boats_at_sunset", "marigold", "paintbrushes"}) {
        for (const char* badge : {"badge_locked", "badge_progress", "badge_completed"})
            EXPECT_FALSE(Shows(free, badge)) << free << " " << badge;
    }
}

TEST_F(ScreenMain, ACardShowsTheRunInProgressBeforeTheLargestCuttingDoneOrTheLock) {
    Start();
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.4f});
    Progress().SetStateProgress("boats_at_sunset", {.cuttingId = Cutting(36), .everCompleted = true});
    // A second completed cutting of the same picture. The card has to show 100 and not 36, the
    // larger of the two.
    Progress().SetStateProgress("boats_at_sunset", {.cuttingId = Cutting(100), .everCompleted = true});
    Progress().SetStateProgress("paintbrushes", {.cuttingId = Cutting(64), .everCompleted = true});
    // The picture now has a finished cutting of 64 and a run of 36 under way. The run wins, so the
    // progress badge is expected and the completed one is not.
    Progress().SetStateProgress("paintbrushes", {.cuttingId = Cutting(36), .progress = 0.5f});
    // For sale, but begun: where the player stands counts more than the price.
    Progress().SetStateProgress("mountain_trail", {.cuttingId = Cutting(16), .progress = 1.0f});
    Open();

    EXPECT_EQ(game.TextOf("marigold_card"), "40% Continue");
    EXPECT_TRUE(Shows("boats_at_sunset", "badge_completed"));
    EXPECT_EQ(game.TextOf("boats_at_sunset_card"), "100");
    EXPECT_TRUE(Shows("paintbrushes", "badge_progress"));
    EXPECT_FALSE(Shows("paintbrushes", "badge_completed"));
    // A share of 1.0 without everCompleted is still a run in progress, so the card stops at 99%
    // and does not claim a finished puzzle.
    EXPECT_EQ(game.TextOf("mountain_trail_card"), "99% Continue");
    EXPECT_FALSE(Shows("mountain_trail", "badge_locked"));
}

TEST_F(ScreenMain, ATapOnACardOpensTheStartOfItsPuzzle) {
    Open();
    game.Tap("marigold_card");
    auto& start = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenStartPuzzle));
    EXPECT_EQ(start.ViewModel()->Context()->GetComponent<ComponentContextModelLevel>().ModelLevel.id,
              "marigold");
}

TEST_F(ScreenMain, AStartFromACardReadsTheCardsShareAndNamesTheFeedAsWhereItBegan) {
    Start();
    // Between two whole per cents, so that both have to round it alike.
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.187f});
    Open();
    // 0.187 is 18.7 per cent. Rounding gives 19 where cutting off the fraction would give 18, so a
    // card and a start screen that convert differently would disagree here.
    EXPECT_EQ(game.TextOf("marigold_card"), "19% Continue");

    game.Tap("marigold_card");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Frames(5);
    EXPECT_EQ(game.TextOf("label_percentage"), "19%");

    game.TakeEvents();
    game.Tap("button_continue");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    // ElementsAre with a single matcher also demands that the start is reported exactly once.
    EXPECT_THAT(game.TakeEvents("event_puzzle_started"),
                ElementsAre(testing::HasSubstr(R"("location_from":"page_home")")));
}

TEST_F(ScreenMain, EscapeAsksBeforeTheGameEnds) {
    Open();
    EXPECT_THAT(game.TakeEvents("screens"), testing::Contains(R"(screens {"general":"open"})"));
    // Discards the events of the opening, so that the list checked after the dialog holds nothing
    // but what the dialog caused.
    game.TakeEvents();
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(0.5);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"dialog_exit_game":"open"})",
                                                       R"(dialog {"dialog_exit_game":"close"})"));
    // The page is left while the dialog has the focus, and not opened again when it comes back.
    EXPECT_THAT(game.TakeEvents("screens"), ElementsAre(R"(screens {"general":"close"})"));

    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("button_confirm");
    game.WaitUntil([&] { return !game.IsRunning(); }, "the game to end");
    // The same dialog is reported as "exit" when confirmed and as "close" when cancelled, so the
    // two answers can be told apart.
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"dialog_exit_game":"open"})",
                                                       R"(dialog {"dialog_exit_game":"exit"})"));
}

TEST_F(ScreenMain, EveryPageSelectionIsTheLastPageAndForgetsTheTag) {
    WindowWidgets& window = Open();
    auto& lastPage = game.Resolve<IServiceOpenLastPage>();
    int changes = 0;
    const Subscription counted = lastPage.OnChanged.Subscribe([&] { ++changes; });
    // Plants a tag under the page that is about to be selected, so the name stays the same and
    // only the clearing of the category can show that the selection was handled.
    lastPage.SetStateLastPage({.lastPageName = "page_home", .category = "animals"});
    window.GetModelPagingRoot()->SetPageSelected("page_home", Handle(&window));
    EXPECT_EQ(lastPage.GetStateLastPage().lastPageName, "page_home");
    EXPECT_EQ(lastPage.GetStateLastPage().category, "");
    // One change comes from the state set by hand and one from the selection.
    EXPECT_EQ(changes, 2);

    // A tag screen shown over any page keeps that page and adds its tag.
    game.Await(game.Resolve<ICommandShowScreenTag>().Invoke("animals"));
    game.WaitWindow(KeyWindow::WindowScreenTag);
    EXPECT_EQ(lastPage.GetStateLastPage().lastPageName, "page_home");
    EXPECT_EQ(lastPage.GetStateLastPage().category, "animals");
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenTag);

    // Asked again while it has the focus, the main screen stays as it is.
    EXPECT_EQ(game.Await(game.Resolve<ICommandShowScreenMain>().Invoke()).Get(), &window);
    // The command returned the window that was already open, and the list confirms that no second
    // main screen was put over it.
    EXPECT_EQ(game.OpenWindows(), std::vector<std::string>{KeyWindow::WindowScreenMain});
}

// What the screenshot run counts its windows by.
TEST_F(ScreenMain, TheDriverNamesAWindowEachTimeItIsShownAndAgainAfterARestart) {
    std::vector<std::string> shown;
    // Registered before the first Open and not again, so the last entry expected below shows that
    // the follower outlives a restart.
    game.FollowShownWindows([&](const WindowBase& window) {
        // The lock that covers every change of screen would drown the rest.
        if (window.KeyWindow != KeyWindowPredefined::WindowScreenLock) shown.push_back(window.KeyWindow);
    });
    Open();
    for (int time = 0; time < 2; ++time) {
        game.Tap("button_settings");
        game.WaitWindow(KeyWindow::WindowScreenSettings);
        game.Seconds(0.5);
        game.Back();
        game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
        game.Seconds(0.5);
    }
    Open();
    // The main screen appears once for each start and not when the settings close over it, since
    // coming back into view does not count as being shown.
    EXPECT_THAT(shown, ElementsAre(KeyWindow::WindowScreenMain, KeyWindow::WindowScreenSettings,
                                   KeyWindow::WindowScreenSettings, KeyWindow::WindowScreenMain));
}

TEST_F(ScreenMain, HomeAfterAPuzzleIsWhereThePlayerLeftIt) {
    WindowWidgets& window = Open();
    // Plays through a puzzle and back, then returns the paging model of the main screen that is
    // shown afterwards. The window from Open is not used after the first call, because leaving for
    // the puzzle replaces the scene it belongs to.
    const auto goHome = [&] {
        game.OpenPuzzle();
        game.Await(game.Resolve<ICommandShowSceneMain>().Invoke());
        auto& shown = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenMain));
        game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
        game.Seconds(0.5);
        return shown.GetModelPagingRoot();
    };

    // Selects a page inside "page_my_puzzles", using that page's own paging model, so two levels
    // have to be restored: the outer page and the one within it.
    ExtensionsViewModel::GetRootPaging(
        *window.GetModelPagingRoot()->GetPageById("page_my_puzzles")->ViewModelPage)
        ->SetPageSelected("page_levels_completed", Handle(&window));
    ModelPagingPtr paging = goHome();
    const ModelPage* page = paging->GetPageSelectedOrDefault();
    EXPECT_EQ(page->KeyPage, "page_my_puzzles");
    // The inner choice is expected as the default page of the new inner model, while the outer one
    // is read as the selected page.
    EXPECT_EQ(ExtensionsViewModel::GetRootPaging(*page->ViewModelPage)->GetPageDefault()->KeyPage,
              "page_levels_completed");

    game.Tap("categories_tab");
    game.Await(game.Resolve<ICommandShowScreenTag>().Invoke("animals"));
    paging = goHome();
    EXPECT_EQ(paging->GetPageSelectedOrDefault()->KeyPage, "page_categories");
    // The tag screen was open when the puzzle began, so it has to return above the main screen
    // without a tap.
    game.WaitWindow(KeyWindow::WindowScreenTag);
    EXPECT_EQ(game.OpenWindows(),
              (std::vector<std::string>{KeyWindow::WindowScreenMain, KeyWindow::WindowScreenTag}));

    // Every selection forgets the tag.
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenTag);
    game.Seconds(0.5);
    game.Tap("home_tab");
    // The tap on the home tab has cleared the tag, so this return must bring neither the
    // categories nor the tag screen.
    EXPECT_EQ(goHome()->GetPageSelectedOrDefault()->KeyPage, "page_home");
    game.Seconds(0.5);
    EXPECT_EQ(game.OpenWindows(), std::vector<std::string>{KeyWindow::WindowScreenMain});

    // The categories left without a tag open on their list, with no tag screen over them.
    game.Tap("categories_tab");
    game.Seconds(0.5);
    EXPECT_EQ(goHome()->GetPageSelectedOrDefault()->KeyPage, "page_categories");
    // Waits longer than a window needs to appear late, because the check that follows is about one
    // that must not come.
    game.Seconds(1);
    EXPECT_EQ(game.OpenWindows(), std::vector<std::string>{KeyWindow::WindowScreenMain});
}

TEST_F(ScreenMain, HomeAfterAPuzzleIsReportedOpenUntilThePlayerLeavesIt) {
    Open();
    game.OpenPuzzle();
    game.TakeEvents();
    game.Await(game.Resolve<ICommandShowSceneMain>().Invoke());
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    game.Seconds(0.5);
    // It shows under the overlay, which has the focus until it goes.
    std::vector<std::string> home = game.TakeEvents("screens");
    // Keeps the events of the main page alone, as other screens report under the same name during
    // the change of scene.
    std::erase_if(home, [](const std::string& event) { return event.find("general") == std::string::npos; });
    // One "open" and no "close": the loading overlay taking the focus must not be reported as the
    // player leaving the page.
    EXPECT_THAT(home, ElementsAre(R"(screens {"general":"open"})"));

    game.Tap("categories_tab");
    EXPECT_THAT(game.TakeEvents("screens"),
                ElementsAre(R"(screens {"general":"close"})", R"(screens {"categories_list":"open"})"));
}

TEST_F(ScreenMain, APageWithPagesOfItsOwnIsReportedByTheOneOpenWithinItAndTheDailyPageByItsBadge) {
    Open();
    game.TakeEvents();
    // Takes the screen events gathered since the last call and drops those of the splash, which
    // are not part of what the taps cause.
    const auto screens = [&] {
        std::vector<std::string> events = game.TakeEvents("screens");
        std::erase_if(events,
                      [](const std::string& event) { return event.find("splash") != std::string::npos; });
        return events;
    };

    game.Tap("my_puzzles_tab");
    game.Seconds(1);
    EXPECT_THAT(screens(), ElementsAre(R"(screens {"general":"close"})",
                                       R"(screens {"my_puzzles_in_progress":"open"})"));

    game.Tap("daily_tab");
    game.Seconds(1);
    const std::vector<std::string> daily = screens();
    // Asserted and not merely expected, because the next lines index into the list.
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0], R"(screens {"my_puzzles_in_progress":"close"})");
    // The badge may be on or off, so both values are accepted. What is fixed is that the page
    // reports "open" as an object with the notification flag and not as plain text.
    EXPECT_THAT(daily[1],
                testing::MatchesRegex(R"(screens \{"daily":\{"open":\{"notification":(true|false)\}\}\})"));
}

TEST_F(ScreenMain, TheFeedReopensWhereItWasLeftAfterAPuzzle) {
    Open();
    game.Wheel(game.AreaOf("list_levels_feed").Center(), -6);
    game.Seconds(1.5);
    const std::string top = "forest_stream_card";
    // Makes sure the wheel has really brought this card into view, since the comparison of
    // positions would otherwise prove nothing.
    ASSERT_TRUE(game.IsVisible(top));
    const Rect before = game.AreaOf(top);

    game.OpenPuzzle();
    game.Await(game.Resolve<ICommandShowSceneMain>().Invoke());
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(0.5);
    // The whole rectangle is compared, so a feed that reopens even slightly shifted fails.
    EXPECT_EQ(game.AreaOf(top), before);

    // Positions live as long as the process.
    Open();
    // After a restart the feed begins at its top, where this card is out of sight.
    EXPECT_FALSE(game.IsVisible(top));
}

}  // namespace
}  // namespace jigsaw
