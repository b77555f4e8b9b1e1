/*
 * Checks what counts as a visit of a page and when a page's badge is on show, in a game that
 * really runs. The fixture starts the game, adds a folder of its own to the asset roots and writes
 * a small window and its layout there; a test then opens that window with a view model of its
 * choice and closes it again. The outcome is read from the navigation service, and the last two
 * tests follow the daily badge from the first finished puzzle to the visit that takes it away.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"

namespace jigsaw {
namespace {

constexpr const char* Window = R"(
DiContext: {}
InstallerControllerScreenMainAnalyticNavigation: {}
WindowWidgets: {preferences: {addInHistory: true, fullCoverage: true, layer: 5}, layouts: [visited_layout]}
)";

// The one child is the badge. It names no page itself: that comes from the view model's
// contextProperties.
constexpr const char* Layout = R"(
use: common/screen
children: [{name: badge, size: 40, Image: , WindowComponent: {modules: [ModuleComponentNotification]}}]
)";

class PageVisits : public GameTest {
protected:
    // Both files must lie under the added root before the first Show, which asks for them by
    // address.
    PageVisits() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        root = DataFolder() / "assets";
        Assets::AddRoot(root);
        std::filesystem::create_directories(root / "windows");
        WriteFile(root / "windows/Visited.yaml", Window);
        WriteFile(root / "visited_layout.yaml", Layout);
    }

    // Each call writes its view model under a new address, visited_1, visited_2 and so on, so that
    // it cannot be given one that was loaded before. An empty text leaves a view model of nothing
    // but its type.
    Handle<WindowWidgets> Show(const std::string& config) {
        const std::string address = "visited_" + std::to_string(++_shown);
        WriteFile(root / (address + ".yaml"), "type: ConfigViewModelWidgetAsset\n" + config);
        return game.Await(game.Resolve<IServiceNavigation>().ShowWindow(
            "Visited", nullptr, Assets::Load<ConfigViewModelWidgetAsset>(address)));
    }

    void Hide(Handle<WindowWidgets> window) {
        game.Await(game.Resolve<IServiceNavigation>().HideWindowAsync(window.Get()));
        game.Seconds(1);
    }

    IServiceAnalyticNavigation& Navigation() { return game.Resolve<IServiceAnalyticNavigation>(); }

    std::filesystem::path root;

private:
    int _shown = 0;
};

TEST_F(PageVisits, AScreenIsRecordedOnlyWhenItNamesItsWidget) {
    // A window without a widgetId must not leave a record under the empty key either, which is
    // asked for below.
    Hide(Show(""));
    Hide(Show("widgetId: screen_visited"));

    EXPECT_TRUE(Navigation().IsPageOpenedToday("screen_visited"));
    EXPECT_FALSE(Navigation().HasStateOpened(""));
}

TEST_F(PageVisits, EverySelectedPageOfTheMainScreenIsRecorded) {
    const Handle<WindowWidgets> window = Show("");
    bool announced = false;
    // Held in a variable so that the subscription is still there when the event is raised. It
    // listens on the game's bus, while the selection is raised on the window's own.
    const Subscription listening = game.Resolve<IEventBus>().Register<EventLastTimeOpenPageChanged>(
        [&](const EventLastTimeOpenPageChanged& event) { announced = event.KeyPage == "page_home"; });
    window->EventBus.Raise(EventPageSelected{"page_home", std::nullopt});

    EXPECT_TRUE(announced);
    EXPECT_TRUE(Navigation().IsPageOpenedToday("page_home"));
}

TEST_F(PageVisits, ABadgeIsOnShowOnlyWhileItsScreenIsAndOnlyIfItNamesItsPage) {
    const Handle<WindowWidgets> window = Show("contextProperties: {property_item_notification: page_daily}");
    EXPECT_TRUE(Navigation().IsShownNotification("page_daily"));
    Hide(window);
    EXPECT_FALSE(Navigation().IsShownNotification("page_daily"));

    // Gives the page a state that is switched off, so that a badge which took its page from a
    // property of another name would be seen to switch it on.
    Navigation().SetNotificationState("page_other", false);
    Hide(Show("contextProperties: {property_other: page_other}"));
    EXPECT_FALSE(Navigation().IsShownNotification("page_other"));
}

TEST_F(PageVisits, TheDailyBadgeWaitsForAFinishedPuzzleAndGoesWithTheVisitOfTheDailyPage) {
    IConditionContext* badge =
        ProjectContainer().ResolveByName<IConditionContext>("ConditionShowDailyNotification");
    // What the badge's owner sees when it asks again, as it is told to.
    std::vector<bool> reevaluated;
    const ViewModelPtr viewModel = std::make_shared<ViewModelWidget>(MakeContext(), nullptr);
    // The cast is to a reference, so a condition that cannot be subscribed to ends the test with
    // an exception rather than with a null pointer.
    const Subscription listening = dynamic_cast<ISubscriberOnChanged&>(*badge).SubscribeOnChanged(
        [&] { reevaluated.push_back(badge->IsSatisfiedBy(ContextViewModel())); }, *viewModel);

    EXPECT_FALSE(badge->IsSatisfiedBy(ContextViewModel()));
    // The state is read, changed and set as a whole, so the other statistics stay as they are.
    StateLevelStatistics statistics = game.Resolve<IServiceLevelStatistics>().GetState();
    statistics.countCompletedOverall = 1;
    game.Resolve<IServiceLevelStatistics>().SetState(statistics);
    EXPECT_TRUE(badge->IsSatisfiedBy(ContextViewModel()));

    Navigation().SetOpenedToday("page_daily");
    // The subscription was already there when the finished puzzle was counted, so the single entry
    // shows that only the visit told the listener, and that the condition had turned false by
    // then.
    EXPECT_THAT(reevaluated, testing::ElementsAre(false));
}

TEST_F(PageVisits, TheDailyTabsDotGoesWhenItsPageOpensAndStaysAwayThatDay) {
    StateLevelStatistics statistics = game.Resolve<IServiceLevelStatistics>().GetState();
    statistics.countCompletedOverall = 1;
    game.Resolve<IServiceLevelStatistics>().SetState(statistics);
    // Keeps the daily reward's dialog from coming up over the tab that is tapped below. The
    // restart brings the setting and the counted puzzle into force.
    game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    EXPECT_TRUE(game.IsVisible("daily_tab/dot"));
    EXPECT_TRUE(Navigation().IsShownNotification("page_daily"));

    game.Tap("daily_tab");
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible("daily_tab/dot"));
    // The visit must have been stored, as the new run on the same day knows of it only from there.
    game.Restart();
    game.WaitProjectInitialized();
    game.Seconds(3);
    EXPECT_FALSE(game.IsVisible("daily_tab/dot"));
}

}  // namespace
}  // namespace jigsaw
