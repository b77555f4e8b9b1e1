/*
 * Plays the main screen's pages by taps: the daily calendar, the home feed, the categories and the
 * player's own puzzles with their removal mode. Most tests set the clock or the content's
 * behaviour before Start, write progress and boards through the services, open a page by its tab
 * and read back texts, visibility and list items. Analytics events and logged errors are taken out
 * of their queues as they are read, so a later check sees only what came since. Waits are in game
 * time and leave room for windows and pages to settle.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "events/bus/event_bus.hpp"
#include "features/catalogue/records/service_puzzle_remove.hpp"
#include "features/content/daily/calendar_daily.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/screen_main/event_screen_open_level.hpp"
#include "platform/content_pack.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/levels_test.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/list/component_list.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The pages of the main screen, played by taps.
class MainPages : public LevelsTest {
protected:
    // Needs the main window in front. The tab's id is the name with "_tab" added, as in
    // "daily_tab"; the second afterwards lets the page come into view.
    void OpenPage(std::string_view tab) {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Tap(std::string(tab) + "_tab");
        game.Seconds(1);
    }

    /// The widget ids of a list's items, in order, seen or scrolled away.
    std::vector<std::string> Items(std::string_view list) {
        // Reads the list's models and not the widgets on the screen, so the count does not depend
        // on how far the list is scrolled.
        std::vector<std::string> ids;
        for (const ViewModelPtr& item : game.Find(list).GetComponent<IComponentList>()->Items())
            ids.push_back(item->WidgetId());
        return ids;
    }

    /// The months of the calendar's sections, in order. A section has no id of its own: the driver finds the
    /// first on view as "month#0".
    std::vector<std::string> Months() {
        std::vector<std::string> months;
        for (const ViewModelPtr& item : game.Find("list_months").GetComponent<IComponentList>()->Items())
            months.push_back(
                item->Context()->GetComponent<ComponentContextSectionMonth>().ContainerLevelsDaily.Key);
        return months;
    }

    IServicePuzzleState& Boards() { return game.Resolve<IServicePuzzleState>(); }

    /// The size that each label among an item's neighbours shows at.
    std::vector<float> SizesBeside(std::string_view item) {
        std::vector<float> sizes;
        // The search starts at the item's parent, so the item's own label is among the results.
        // Empty labels are left out.
        for (Text* label : game.Find(item).Parent()->GetComponentsInChildren<Text>())
            if (!label->GetText().empty()) sizes.push_back(label->ShownFontSize());
        return sizes;
    }

    // A run needs both records: the progress puts the card on its page, and the board is what the
    // removal has to delete as well. Both use the same 36-piece cutting.
    void SaveRun(const std::string& id, float progress) {
        Progress().SetStateProgress(id, {.cuttingId = Cutting(36), .progress = progress, .timeSec = 60});
        Boards().SetStatePuzzle(id, {.cuttingId = Cutting(36)});
    }
};

TEST_F(MainPages, TheCalendarShowsTodayApartAndTheMonthsThatHaveBegun) {
    SetNow(DateTime(2024, 7, 15, 12));
    Start();
    // One finished day in June, counted further down as "1/30". The record is written before the
    // page is opened.
    Progress().SetStateProgress("2024_06_02", {.cuttingId = Cutting(36), .everCompleted = true});
    OpenPage("daily");
    game.WaitVisible("2024_07_14_card");

    EXPECT_THAT(game.TextOf("today_daily"), HasSubstr("15 July"));
    EXPECT_FALSE(game.IsVisible("no_today"));
    // The catalogue holds August already.
    EXPECT_THAT(Months(), ElementsAre("07_24", "06_24"));
    EXPECT_EQ(game.TextOf("month#0/label_month"), "July");
    const std::vector<std::string> july = Items("month#0/list_days");
    // 15 July is shown as today's card, so the grid holds the 14 days before it, the newest first.
    // The count below still speaks of the whole month: 0 of 31.
    ASSERT_EQ(july.size(), 14);
    EXPECT_EQ(july.front(), "2024_07_14");
    EXPECT_EQ(july.back(), "2024_07_01");
    EXPECT_EQ(game.TextOf("month#0/label_count"), "0/31");
    EXPECT_EQ(game.TextOf("month#0/label_year"), "2024");

    // Closing a month hides only its own days, at once, and brings the month before into view.
    game.Tap("month#0/checkbox_month");
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("2024_07_14_card"));
    EXPECT_TRUE(game.IsVisible("2024_06_30_card"));
    // June is over, so all of its 30 days are listed.
    EXPECT_EQ(Items("month#1/list_days").size(), 30);
    EXPECT_EQ(game.TextOf("month#1/label_count"), "1/30");
    game.Tap("month#0/checkbox_month");
    game.WaitVisible("2024_07_14_card");

    // On the first of a month its grid is empty: its one day is today's.
    SetNow(DateTime(2024, 8, 1, 9));
    Start();
    OpenPage("daily");
    game.WaitVisible("2024_07_31_card");
    EXPECT_THAT(Months(), ElementsAre("08_24", "07_24", "06_24"));  // June stays cached
    EXPECT_FALSE(game.IsVisible("month#0/list_days"));
    EXPECT_THAT(game.TextOf("today_daily"), HasSubstr("1 August"));
    game.WaitVisible("month#1/list_days");
    EXPECT_EQ(Items("month#1/list_days").size(), 31);
}

TEST_F(MainPages, ADayOfTheCalendarAndTodaysCardAreTickedOnceTheirPuzzleIsDone) {
    SetNow(DateTime(2024, 7, 15, 12));
    Start();
    // Three kinds of day side by side: the 13th finished, the 12th half done and the 14th not
    // touched. Only the first may be ticked.
    Progress().SetStateProgress("2024_07_13", {.cuttingId = Cutting(36), .everCompleted = true});
    Progress().SetStateProgress("2024_07_12", {.cuttingId = Cutting(36), .progress = 0.5f});
    OpenPage("daily");
    game.WaitVisible("2024_07_13_card");
    EXPECT_TRUE(game.IsVisible("2024_07_13_card/badge_completed"));
    for (const char* day : {"2024_07_14_card", "2024_07_12_card"})
        EXPECT_FALSE(game.IsVisible(std::string(day) + "/badge_completed")) << day;
    EXPECT_EQ(game.TextOf("2024_07_13_card/label_day"), "13");
    EXPECT_FALSE(game.IsVisible("today_daily/badge_completed"));

    // Today's own card is ticked as well, once its puzzle is done.
    Progress().SetStateProgress("2024_07_15", {.cuttingId = Cutting(36), .everCompleted = true});
    Start();
    OpenPage("daily");
    game.WaitVisible("2024_07_13_card");
    EXPECT_TRUE(game.IsVisible("today_daily/badge_completed"));
}

TEST_F(MainPages, WithoutTheDailyChunkTheCalendarSaysTodaysPuzzleHasNotComeAndPicturesGiveUpTheirSpinners) {
    // Past the cached months, with the content servers down: the day's puzzle is unknown.
    game.AddSettings("content: {behaviour: Fail}");
    SetNow(DateTime(2024, 6, 26, 12));
    Start();
    OpenPage("daily");
    game.Seconds(2);

    EXPECT_FALSE(game.IsVisible("today_daily"));
    EXPECT_EQ(game.TextOf("label_no_today"), "Today's puzzle has not arrived yet. Check your connection.");

    // Nor can the feed's pictures be had; their cards stay, and can still be opened.
    OpenPage("home");
    game.WaitVisible("card#0/loading");
    // The spinner must have given way to the "unavailable" mark within five seconds, both here and
    // on the start screen.
    game.Seconds(5);
    EXPECT_FALSE(game.IsVisible("card#0/loading"));
    EXPECT_TRUE(game.IsVisible("card#0/unavailable"));
    game.Tap("card#0");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/loading"));
    game.Seconds(5);
    EXPECT_FALSE(game.IsVisible("WindowScreenStartPuzzle/loading"));
    EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/unavailable"));
    // A missing picture does not take away the play button.
    EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/button_play"));
    // Being offline is an expected state and may not be logged as an error.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(MainPages, WithoutTheDailyChunkTheCalendarOffersToTryAgainAndShowsTheDayOnceItHasCome) {
    game.AddSettings("content: {behaviour: Fail}");
    SetNow(DateTime(2024, 6, 26, 12));
    Start();
    OpenPage("daily");
    EXPECT_EQ(game.TextOf("button_try_again"), "Try again");

    // Still offline, nothing changes; once the servers answer, the same tap brings the day and its month.
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        if (online) game.Resolve<ContentPack>().behaviour = ContentPack::Behaviour::Serve;
        game.Tap("button_try_again");
        game.Seconds(2);
        EXPECT_EQ(game.IsVisible("today_daily"), online);
        EXPECT_EQ(game.IsVisible("no_today"), !online);
        EXPECT_EQ(game.IsVisible("month"), online);
    }
    EXPECT_THAT(game.TextOf("today_daily"), HasSubstr("26 June"));
}

TEST_F(MainPages, OfflineTheFeedAsksForItsPicturesEverySecondAndTheyComeSoonAfterTheConnection) {
    game.AddSettings("content: {behaviour: Fail}");
    Start();
    OpenPage("home");
    // Ten seconds let the first requests fail and the retries fall into their rhythm before
    // anything is counted.
    game.Seconds(10);
    EXPECT_TRUE(game.IsVisible("card#0/unavailable"));
    int failures = 0;
    const Subscription counting = game.Resolve<IEventBus>().Register<EventTextureLoadFailed>(
        [&](const EventTextureLoadFailed&) { ++failures; });
    // Each picture that is still wanted fails once in any second, and so in each of the next twenty.
    game.Seconds(1);
    // Takes the first second's count as the number of wanted pictures and sets the counter back to
    // zero. With 6 pictures, the next twenty seconds must bring at least 19 * 6 = 114 failures;
    // the one round less allows for retries that fall just outside the span.
    const int wanted = std::exchange(failures, 0);
    EXPECT_GT(wanted, 0);
    game.Seconds(20);
    EXPECT_GE(failures, 19 * wanted) << wanted << " pictures wanted";

    game.Resolve<ContentPack>().behaviour = ContentPack::Behaviour::Serve;
    // The game's own clock, turned into seconds as a double so that fractions are kept.
    const auto seconds = [&] { return double(game.clock.MonotonicTicks()) / IClock::TicksPerSecond; };
    const double back = seconds();
    game.WaitUntil([&] { return !game.IsVisible("card#0/unavailable"); }, "the first card's picture");
    // Two seconds leave room for one wait of a second and the loading itself.
    EXPECT_LE(seconds() - back, 2);
}

TEST_F(MainPages, CategoriesListOnlyTagsWithPuzzlesAndATagShowsItsVisibleRegularOnesNewestFirst) {
    // "nosuch" has no puzzles and is dropped; the other two keep the order of the remote value.
    game.SetRemote("vq_screen_categories_settings", "{categories: [birds, nosuch, abstraction]}");
    Start();
    OpenPage("categories");
    EXPECT_THAT(Items("list_categories"), ElementsAre("birds", "abstraction"));
    EXPECT_EQ(game.TextOf("birds_category"), "Birds");
    // Throws away what was told up to here, so the log read later starts with the tag's window.
    game.TakeEvents();

    game.Tap("abstraction_category");
    game.WaitWindow(KeyWindow::WindowScreenTag);
    EXPECT_EQ(game.TextOf("WindowScreenTag/label_title"), "Abstract");
    // ElementsAre compares number and order, so a hidden or daily puzzle in the list would fail
    // here just as a wrong order would.
    EXPECT_THAT(Items("list_levels_tag"),
                ElementsAre("golden_road", "crystal_fan", "honey_wave", "steel_waves", "green_shores",
                            "rainbow_river", "surf", "nebula"));
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenTag);
    std::vector<std::string> events = game.TakeEvents("screens");
    // Other events go out under "screens" too; only those about the category are kept, and of
    // these there must be one for opening and one for closing.
    std::erase_if(
        events, [](const std::string& event) { return event.find("category_current") == std::string::npos; });
    EXPECT_THAT(events, ElementsAre(R"(screens {"category_current":{"abstraction":"open"}})",
                                    R"(screens {"category_current":{"abstraction":"close"}})"));
}

TEST_F(MainPages, ACardTellsItsWindowAndOpensItsStartScreenOrTheSaleOfALockedOne) {
    Start();
    OpenPage("categories");
    game.Tap("nature_category");
    // Casting to a reference throws when the window is of another type, so no null check is
    // needed. The subscription below is on the window's own bus, not on the game's.
    auto& window = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenTag));
    std::vector<std::string> heard;
    const Subscription listening = window.EventBus.Register<EventScreenOpenLevel>(
        [&](const EventScreenOpenLevel& event) { heard.push_back(event.ModelLevel.id); });

    // A locked level: the window hears of the tap as for any other card, but the sale opens and
    // the start screen does not.
    game.Tap("mountain_trail_card");
    game.WaitWindow(KeyWindow::WindowScreenPurchasePuzzle);
    EXPECT_THAT(heard, ElementsAre("mountain_trail"));
    EXPECT_FALSE(game.IsVisible(KeyWindow::WindowScreenStartPuzzle));
    // The sale lies over the list and has to be closed before the next card can be tapped.
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenPurchasePuzzle);
    game.Seconds(0.5);

    game.Tap("marigold_card");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    // The list still holds the first id, so the second tap must have added exactly one event.
    EXPECT_THAT(heard, ElementsAre("mountain_trail", "marigold"));
    game.Tap("WindowScreenStartPuzzle/button_back");
    game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);

    // Today's daily puzzle opens from its own card.
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenTag);
    game.Seconds(0.5);
    OpenPage("daily");
    game.Tap("today_daily");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
}

TEST_F(MainPages, AFinishedPuzzleTellsTheTimeOfItsLastRunOnItsCard) {
    Start();
    // 309 seconds are 5 * 60 + 9 and show as "0:05:09"; 3725 are 3600 + 2 * 60 + 5 and show as
    // "1:02:05". Minutes and seconds have two digits, hours just as many as they need.
    Progress().SetStateProgress("marigold",
                                {.cuttingId = Cutting(36), .everCompleted = true, .timeSecLast = 309});
    Progress().SetStateProgress("surf",
                                {.cuttingId = Cutting(36), .everCompleted = true, .timeSecLast = 3725});
    SaveRun("nebula", 0.4f);
    OpenPage("my_puzzles");
    game.Tap("completed_tab");
    game.WaitVisible("marigold_card");
    EXPECT_EQ(game.TextOf("marigold_card/label_time"), "0:05:09");
    EXPECT_EQ(game.TextOf("surf_card/label_time"), "1:02:05");

    // A run in progress has no time to tell yet, but offers to go on; a finished one does not.
    EXPECT_FALSE(game.IsVisible("marigold_card/label_continue"));
    game.Tap("in_progress_tab");
    game.WaitVisible("nebula_card");
    // SaveRun gave this run 60 seconds, so the label is missing because the run is unfinished, not
    // for want of a time.
    EXPECT_FALSE(game.IsVisible("nebula_card/label_time"));
    EXPECT_EQ(game.TextOf("nebula_card/label_continue"), "Continue");
}

TEST_F(MainPages, TheTabsThePagesAndTheCategoriesEachShowTheirLabelsAtOneSize) {
    Start();
    // The longest: "Nicht begonnen" among the pages, "Популярное" among the categories.
    for (const char* language : {"de", "ru", "fr", "en"}) {
        // The language is changed in the running game, so the labels have to settle on a common
        // size again with each new set of words.
        game.Resolve<IServiceLocalization>().ChangeLanguage(language);
        OpenPage("my_puzzles");
        game.WaitVisible("not_started_tab");
        // Matches when all sizes equal the first. An empty list would satisfy Each, but at(0)
        // throws on it, so labels that were not found cannot pass unnoticed.
        const auto one = [](const std::vector<float>& sizes) {
            return testing::Each(testing::FloatEq(sizes.at(0)));
        };
        const std::vector<float> tabs = SizesBeside("home_tab");
        EXPECT_THAT(tabs, one(tabs)) << language;
        const std::vector<float> pages = SizesBeside("not_started_tab");
        EXPECT_THAT(pages, one(pages)) << language;
        OpenPage("categories");
        game.WaitVisible("popular_category");
        const std::vector<float> categories = SizesBeside("popular_category");
        // Makes sure that a fair number of categories were compared, not just the one that was
        // waited for.
        EXPECT_GT(categories.size(), 4) << language;
        EXPECT_THAT(categories, one(categories)) << language;
    }
}

TEST_F(MainPages, TickedPuzzlesAreRemovedOnlyOnceConfirmed) {
    Start();
    // Three runs, of which two are ticked; the third shows that the removal touches nothing else.
    for (const char* id : {"marigold", "surf", "nebula"}) SaveRun(id, 0.4f);
    OpenPage("my_puzzles");
    game.WaitVisible("marigold_card");
    EXPECT_FALSE(game.IsVisible("button_remove"));
    // The way into the mode stands clear of the pages' segments.
    EXPECT_GE(game.AreaOf("button_mode_remove").y - game.AreaOf("pages_my_puzzles/menu").YMax(), 12);
    // Outside the removal mode a card has no tick to take its tap.
    EXPECT_FALSE(game.IsVisible("marigold_card/tick"));

    // The dialog events are compared as a whole at the end, so the queue is emptied just before
    // the mode is entered.
    game.TakeEvents();
    game.Tap("button_mode_remove");
    game.WaitVisible("button_remove");
    EXPECT_EQ(game.TextOf("label_selection"), "Select puzzles");
    EXPECT_TRUE(game.IsVisible("marigold_card/tick"));
    game.Tap("marigold_card");
    game.Tap("surf_card");
    game.Seconds(0.5);
    EXPECT_EQ(game.TextOf("label_selection"), "2 selected");

    game.Tap("button_remove");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    EXPECT_EQ(game.TextOf("WindowDialogConfirmation/button_confirm"), "Delete 2 puzzles");
    // Cancelling keeps the cards and the boards, and also the ticks: the second press below
    // deletes the same two without another tap on them.
    game.Tap("WindowDialogConfirmation/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(0.5);
    EXPECT_EQ(Items("list_levels").size(), 3);
    EXPECT_EQ(Boards().GetContainedLevelsIds().size(), 3);

    game.Tap("button_remove");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_confirm");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(1);
    EXPECT_THAT(Items("list_levels"), ElementsAre("nebula"));
    // The list alone could merely hide the cards; the boards must be gone from the store as well.
    EXPECT_THAT(Boards().GetContainedLevelsIds(), ElementsAre("nebula"));

    game.Tap("button_mode_remove_close");
    // Each press on the remove button tells "delete":2, the cancelled one too. What follows the
    // dialog's opening tells them apart: "close" after cancelling, "deleted":2 after confirming.
    EXPECT_THAT(
        game.TakeEvents("dialog"),
        ElementsAre(R"(dialog {"delete_puzzle_mode":{"open":"in_progress"}})",
                    R"(dialog {"delete_puzzle_mode":{"delete":2}})", R"(dialog {"delete_puzzle":"open"})",
                    R"(dialog {"delete_puzzle":"close"})", R"(dialog {"delete_puzzle_mode":{"delete":2}})",
                    R"(dialog {"delete_puzzle":"open"})", R"(dialog {"delete_puzzle":{"deleted":2}})",
                    R"(dialog {"delete_puzzle_mode":"close"})"));
    // A removed run does not turn its puzzle into one not started: neither id may turn up on that
    // page.
    game.Tap("not_started_tab");
    game.Seconds(1);
    for (const std::string& id : Items("list_levels")) EXPECT_TRUE(id != "marigold" && id != "surf") << id;
}

TEST_F(MainPages, APageEmptiedByARemovalStaysInTheModeWithNothingToRemoveUntilItIsClosed) {
    Start();
    for (const char* id : {"marigold", "surf"}) SaveRun(id, 0.4f);
    OpenPage("my_puzzles");
    game.WaitVisible("marigold_card");
    game.TakeEvents();
    game.Tap("button_mode_remove");
    game.WaitVisible("button_remove");
    game.Tap("marigold_card");
    game.Tap("surf_card");
    game.Tap("button_remove");
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    game.Tap("WindowDialogConfirmation/button_confirm");
    game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
    game.Seconds(1);

    // The page is empty, but the mode is still on: its button stays in sight and merely takes no
    // taps, and no closing has been told yet.
    EXPECT_THAT(Items("list_levels"), IsEmpty());
    EXPECT_TRUE(game.IsVisible("empty"));
    EXPECT_EQ(game.TextOf("label_selection"), "Select puzzles");
    EXPECT_FALSE(game.Find("button_remove").GetComponent<ButtonComponent>()->IsInteractable());
    EXPECT_THAT(game.TakeEvents("dialog"),
                testing::Not(testing::Contains(R"(dialog {"delete_puzzle_mode":"close"})")));

    // Leaving the mode is the player's own step, and only now does the closing event go out, once.
    game.Tap("button_mode_remove_close");
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("button_remove"));
    // Nor is there a way back into it while there is nothing to tick.
    EXPECT_FALSE(game.IsVisible("button_mode_remove"));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"delete_puzzle_mode":"close"})"));
}

TEST_F(MainPages, TheCountOfTickedPuzzlesAndTheRemoveButtonFollowThePageShown) {
    Start();
    for (const char* id : {"marigold", "surf"}) SaveRun(id, 0.4f);
    // Finished and not under way, so it belongs on the completed page and gives that page a card
    // to wait for.
    Progress().SetStateProgress("nebula", {.cuttingId = Cutting(36), .everCompleted = true});
    OpenPage("my_puzzles");
    game.WaitVisible("marigold_card");
    game.Tap("button_mode_remove");
    game.WaitVisible("button_remove");
    game.Tap("marigold_card");
    game.Tap("surf_card");
    game.Seconds(0.5);
    // Asks the button itself, since it stays visible when there is nothing to remove. Being a
    // lambda, it looks the button up afresh at each call.
    const auto removable = [&] {
        return game.Find("button_remove").GetComponent<ButtonComponent>()->IsInteractable();
    };
    EXPECT_EQ(game.TextOf("label_selection"), "2 selected");
    EXPECT_TRUE(removable());

    // Nothing is ticked on the page of finished puzzles.
    game.Tap("completed_tab");
    game.WaitVisible("nebula_card");
    game.Seconds(0.5);
    EXPECT_EQ(game.TextOf("label_selection"), "Select puzzles");
    EXPECT_FALSE(removable());

    // Whether or not the page kept its ticks, one tap leaves one ticked.
    game.Tap("in_progress_tab");
    game.WaitVisible("marigold_card");
    game.Tap("marigold_card");
    game.Seconds(0.5);
    EXPECT_EQ(game.TextOf("label_selection"), "1 selected");
    EXPECT_TRUE(removable());
}

// The back key steps back one level at a time, and only the home page asks whether to leave the game.
TEST_F(MainPages, EscapeLeavesTheRemovalModeThenTurnsToHomeWhereAloneItAsksToLeave) {
    Start();
    SaveRun("marigold", 0.4f);
    OpenPage("my_puzzles");
    game.Tap("button_mode_remove");
    game.WaitVisible("button_remove");
    game.Tap("marigold_card");
    game.Seconds(0.5);
    ASSERT_EQ(game.TextOf("label_selection"), "1 selected");

    // Reads the selected page from the window's paging model, which tells it apart even when pages
    // share widgets.
    const auto page = [&] {
        return dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenMain))
            .GetModelPagingRoot()
            ->GetPageSelectedOrDefault()
            ->KeyPage;
    };
    // The first back only ends the mode: the page is still the player's puzzles, and the button
    // into the mode is offered again.
    game.Back();
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible("button_remove"));
    EXPECT_TRUE(game.IsVisible("button_mode_remove"));
    EXPECT_EQ(page(), "page_my_puzzles");
    // Back in the mode, nothing is ticked any more.
    game.Tap("button_mode_remove");
    game.WaitVisible("button_remove");
    EXPECT_EQ(game.TextOf("label_selection"), "Select puzzles");
    game.Back();
    game.Seconds(1);

    // From each of these pages one step back leads to the home page, with the main window as the
    // only one open, so no question to leave has come up.
    for (const char* tab : {"my_puzzles", "categories", "daily"}) {
        OpenPage(tab);
        game.Back();
        game.Seconds(1);
        EXPECT_EQ(page(), "page_home") << tab;
        EXPECT_EQ(game.OpenWindows(), std::vector<std::string>{KeyWindow::WindowScreenMain}) << tab;
    }
    // On the home page the same key brings up the confirmation. The game goes on running until
    // that is answered.
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    EXPECT_TRUE(game.IsRunning());
}

TEST_F(MainPages, TheRemovalModeOfAWindowWithoutMyPuzzlesIsLoggedEachTimeAndItsCloseStillTold) {
    Start();
    // A window made up on disk: it installs the analytics of the removal mode but its layout has
    // no page for the player's puzzles. The root must be added before the window is shown, as its
    // files are looked up there.
    const std::filesystem::path root = DataFolder() / "assets";
    std::filesystem::create_directories(root / "windows");
    Assets::AddRoot(root);
    WriteFile(root / "windows" / "Stray.yaml",
              "DiContext: {}\nWindowWidgets: {preferences: {fullCoverage: true, layer: 5}, layouts: "
              "[stray_layout]}\n"
              "InstallerAnalyticsModeRemovePuzzles: {}\n");
    WriteFile(root / "stray_layout.yaml", "use: common/screen\n");
    WriteFile(root / "stray.yaml", "type: ConfigViewModelWidgetAsset\n");
    const Handle<WindowWidgets> window = game.Await(game.Resolve<IServiceNavigation>().ShowWindow(
        "Stray", nullptr, Assets::Load<ConfigViewModelWidgetAsset>("stray")));
    // Drops the events of opening the window, so the checks below see only those of the mode.
    game.TakeEvents();
    ASSERT_TRUE(window);
    // The mode is switched through the modifier on the window's context, since this layout has no
    // button for it.
    OwnerModifiers& modifiers = *window->ViewModel()->Context()->OwnerModifiers;

    // Without the page the opening cannot name where it happened: an error is logged and no event
    // is sent.
    modifiers.SetModifierActive("modifier_remove_puzzles", true);
    game.Seconds(0.5);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("My puzzles has no page")));
    EXPECT_THAT(game.TakeEvents("dialog"), IsEmpty());

    // TakeErrors emptied the log before, so this is a second error of its own. The closing names
    // no page and is told all the same.
    modifiers.SetModifierActive("modifier_remove_puzzles", false);
    game.Seconds(0.5);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("My puzzles has no page")));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"delete_puzzle_mode":"close"})"));
}

}  // namespace
}  // namespace jigsaw
