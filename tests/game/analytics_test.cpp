#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/task/time.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/shell/key_window.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/analytics/startup/controller_analytics_project_initialization.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

// An event made up by a test from a name and a JSON object. BuildEvent hands over the members one
// by one with their types unchanged, nested maps included, so what differs between the journals
// comes from the services' side.
struct AnyEvent {
    std::string EventId;
    Json params;

    void BuildEvent(IContainerEventParams& event) const {
        for (const auto& [key, value] : params.Members()) event.SetParam(key, value);
    }
};

class AnalyticsInGame : public GameTest {
protected:
    void Launch() {
        game.Quit();
        game.Start();
        game.WaitProjectInitialized();
    }

    /// What the stand-in has received, once the queues have had time to run dry.
    std::vector<std::string> Journal(std::string_view service) {
        // The file is not emptied by reading, so a later call returns the earlier lines as well. A
        // missing file gives an empty list, which lets a test expect silence from a service that
        // never wrote anything.
        game.Seconds(2);
        const auto file = game.dataFolder / fmt::format("stand_ins/{}.jsonl", service);
        return Split(TryReadFile(file).value_or(""), '\n', EmptyParts::Drop);
    }

    std::string UserId() { return game.Resolve<IServiceUserProfile>().GetUserId(); }
};

TEST_F(AnalyticsInGame, EarlyEventsArriveInOrderThoughTheMobileSuiteNeverStarts) {
    for (const char* behaviour : {"Stall", "Fail"}) {
        // The game has to be down before its journals are deleted. Without the deletion the lines
        // of the "Stall" round would still be there in the "Fail" round.
        game.Quit();
        std::filesystem::remove_all(game.dataFolder / "stand_ins");
        game.AddSettings(fmt::format("analytics: {{mobileSuite: {}}}", behaviour));
        Launch();

        std::vector<std::string> lines = Journal("metrics");
        // Lines of other kinds are dropped, so that indexes 0 and 1 mean the first two events.
        std::erase_if(lines, [](const auto& line) { return !line.starts_with(R"({"event")"); });
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0],
                  R"({"event":"initializable","params":{"InitializableStorageMigration":"begin"}})");
        EXPECT_EQ(lines[1],
                  R"({"event":"initializable","params":{"InitializableStorageMigration":{"end":0}}})");
        EXPECT_THAT(lines, testing::Contains(HasSubstr(R"("InitializableMobileSuite":"begin")")));
        EXPECT_THAT(lines, testing::Contains(HasSubstr("project_initialized")));
        EXPECT_THAT(Journal("mobile_suite"), IsEmpty());
    }
}

TEST_F(AnalyticsInGame, EveryStepWhoseStartIsReportedRunsUnderThatNameOnTheWayToTheMainScreen) {
    Launch();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(2);
    const std::vector<std::string> events = game.TakeEvents("initializable");
    // The steps come from the controller's own list, so a step renamed in only one of the two
    // places fails here.
    for (const char* step : ControllerAnalyticsProjectInitialization::StepsSendingBeginAndEnd()) {
        EXPECT_THAT(events, testing::Contains(fmt::format(R"(initializable {{"{}":"begin"}})", step)));
    }
}

TEST_F(AnalyticsInGame, AStepThatHangsIsReportedEverySecondFromItsEleventh) {
    game.AddSettings("remoteConfig: {delaySec: 100}");
    // Start is called without waiting for the project, because the time scale has to change while
    // the start up is still under way.
    game.Start();
    game.Frames(2);
    Time::SetScale(0.5f);  // The fetch now holds the start up for 20 s, and the watch looks every 2 s.
    game.WaitProjectInitialized();

    // Looking every 2 s and reporting from the eleventh second gives reports at 12, 14, 16 and 18
    // s, and perhaps one at 20 s as the step ends: four or five.
    EXPECT_THAT(game.TakeEvents("initializable_delayed"),
                AllOf(SizeIs(AllOf(Ge(4u), Le(5u))),
                      Each(R"(initializable_delayed {"InitializableRemoteConfigSynchronize":""})")));
    // The step ends after 20 s although the delay is set to 100, so the fetch is given up and not
    // waited out.
    EXPECT_THAT(game.TakeEvents(),
                testing::Contains(R"(initializable {"InitializableRemoteConfigSynchronize":{"end":20}})"));
}

TEST_F(AnalyticsInGame, EachServiceGetsTheParametersInTheFormThatItTakes) {
    Launch();
    auto& events = game.Resolve<IServiceAnalyticEvents>();
    // One value of each kind: an integer, a nested map, a double, a float and a bool. The metrics
    // take them all. The mobile suite keeps only n and x and logs an error for each of the other
    // three, in the order of the parameters.
    events.SendEvent(AnyEvent{
        "ad_impression",
        ParamMap({{"n", -7}, {"map", ParamMap({{"on", true}})}, {"x", 0.5}, {"f", 0.25f}, {"b", false}})});
    events.SendEvent(AnyEvent{"puzzle_started", ParamMap({})});

    EXPECT_THAT(
        Journal("metrics"),
        IsSupersetOf(
            {R"({"event":"ad_impression","params":{"n":-7,"map":{"on":true},"x":0.5,"f":0.25,"b":false}})",
             R"({"event":"puzzle_started"})"}));
    EXPECT_THAT(Journal("mobile_suite"),
                IsSupersetOf({R"({"event":"ad_impression","params":{"n":-7,"x":0.5}})",
                              R"({"event":"puzzle_started"})"}));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("at ad_impression value for key map is null",
                                              "at ad_impression value for key f is null",
                                              "at ad_impression value for key b is null"));
    // The attribution gets puzzle_started but not ad_impression. It also writes empty parameters
    // as {}, where the other two leave the member out.
    EXPECT_THAT(Journal("attribution"), ElementsAre(R"({"event":"puzzle_started","params":{}})"));
}

TEST_F(AnalyticsInGame, TheAppMetricsAreStartedWithTheirSectionOfTheSettings) {
    game.AddSettings("metrics: {sendData: false}");
    Launch();
    game.Resolve<IServiceAnalyticEvents>().SendEvent(AnyEvent{"puzzle_started", ParamMap({})});

    EXPECT_THAT(Journal("metrics"), IsEmpty());
    // The event does arrive here, so the empty metrics journal is due to sendData and not to an
    // event that was never sent.
    EXPECT_THAT(Journal("attribution"), ElementsAre(R"({"event":"puzzle_started","params":{}})"));
}

TEST_F(AnalyticsInGame, WithEveryEventLetThroughTheMobileSuiteDropsANestedParameterWithAnError) {
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "config/analytics");
    // Sending all events lets "screens" through to the mobile suite, whose journal can then be
    // compared with that of the metrics. The file must exist before Launch.
    WriteFile(game.assetFolder / "config/analytics/mobile_suite.yaml",
              "type: ConfigMapperAnalyticEvent\nsendAllEvents: true\n");
    Launch();

    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("categories_tab");
    game.Seconds(1);
    game.Tap("animals_category");
    game.WaitWindow(KeyWindow::WindowScreenTag);

    const auto screens = [&](std::string_view service) {
        std::vector<std::string> lines = Journal(service);
        std::erase_if(lines, [](const auto& line) { return !line.starts_with(R"({"event":"screens")"); });
        return lines;
    };
    const std::vector<std::string> metrics = screens("metrics");
    const std::vector<std::string> mobileSuite = screens("mobile_suite");
    // The position found in the metrics is used as the index into the mobile suite's list. That
    // works only if both services got the same "screens" events in the same order, hence the check
    // of the sizes before the lookup.
    const auto opened =
        std::ranges::find(metrics, R"({"event":"screens","params":{"category_current":{"animals":"open"}}})");
    ASSERT_NE(opened, metrics.end());
    ASSERT_EQ(mobileSuite.size(), metrics.size());
    // The event itself still arrives. Its only parameter is a nested map, so nothing is left
    // between the braces.
    EXPECT_EQ(mobileSuite[opened - metrics.begin()], R"({"event":"screens","params":{}})");
    EXPECT_THAT(log.TakeErrors(), testing::Contains("at screens value for key category_current is null"));
}

TEST_F(AnalyticsInGame, ThePlayersIdLastsAndLabelsEveryService) {
    game.AddSettings("analytics: {conversionData: {media_source: poster, campaign: 7}}");
    game.Start();
    int gained = 0;
    // The handler is registered before the id is requested, so the one event is not missed. Up to
    // then the id is empty, as the next line checks.
    game.Resolve<IEventBus>().Register<EventProfileUserIdGained>([&](auto) { ++gained; });
    EXPECT_EQ(UserId(), "");

    const std::string id = game.Await(game.Resolve<IServiceUserProfile>().RequestUserId()).value();
    EXPECT_THAT(Journal("mobile_suite"), testing::Contains(fmt::format(R"({{"crashUserId":"{}"}})", id)));
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(game.UserProperty("attribution_id"), id);
    // The device id is a value of its own and must not simply repeat the player's id.
    EXPECT_THAT(game.UserProperty("mt_device_id"), AllOf(Not(IsEmpty()), Ne(id)));
    EXPECT_EQ(game.UserProperty("attribution_media_source"), "poster");
    EXPECT_EQ(game.UserProperty("attribution_campaign"), "7");
    const std::string installDate = game.UserProperty("install_date");
    EXPECT_THAT(installDate, StartsWith("2024-06-15"));

    // The game is ended by Kill here, so the id and the install date must have been stored before
    // that to be found again by the next launch.
    game.Kill();
    Launch();
    game.Frames(2);
    EXPECT_THAT(UserId(), AllOf(Not(IsEmpty()), Eq(id)));
    EXPECT_EQ(game.UserProperty("install_date"), installDate);
}

TEST_F(AnalyticsInGame, TheAttributionCreditsAnImpressionsRevenueToTheNetworkThatServedIt) {
    Launch();
    // The revenue, currency and network become members of the line, while unit, type and placement
    // go into its params. The format "interstitial" and the platform do not appear in it.
    game.Resolve<IServiceAdRevenue>().RaiseAdRevenue("interstitial",
                                                     {.platform = ContainerAdInfo::Platform,
                                                      .adUnitIdentifier = "unit-1",
                                                      .adType = "INTER",
                                                      .networkName = "NetX",
                                                      .placement = "inter_screen_final_at_once",
                                                      .revenue = 0.02,
                                                      .currency = "USD"});
    std::vector<std::string> revenues = Journal("attribution");
    std::erase_if(revenues, [](const auto& line) { return !line.starts_with(R"({"adRevenue")"); });
    EXPECT_THAT(
        revenues,
        ElementsAre(R"({"adRevenue":0.02,"currency":"USD","network":"NetX","params":)"
                    R"({"ad_unit":"unit-1","ad_type":"INTER","placement":"inter_screen_final_at_once"}})"));
}

TEST_F(AnalyticsInGame, AnAbSegmentIsReportedOnlyWhenItChanges) {
    // The rounds build on each other, since the last segment is remembered across launches: b is
    // new, b again is not, and c is a change. In the second round the user property is empty too,
    // so it is sent only along with a change.
    for (const auto& [segment, isNew] :
         {std::pair<std::string, bool>{"b", true}, {"b", false}, {"c", true}}) {
        game.SetRemote(KeyRemoteConfig::VqAbSegKeywords, segment);
        Launch();
        EXPECT_THAT(game.TakeEvents("ab_seg_" + segment), SizeIs(isNew ? 1 : 0));
        EXPECT_EQ(game.UserProperty("ab_seg"), isNew ? segment : "");
    }
}

}  // namespace
}  // namespace jigsaw
