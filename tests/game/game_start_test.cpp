/*
 * Runs the whole game through the GameTest fixture and checks what start-up does and leaves
 * behind. The tests set any install hooks first, call Start, and then listen on the project's
 * event bus or look into the project and scene containers. Subscriptions are made between Start
 * and the first wait, because the events they count are delivered while the test waits. The checks
 * cover the arrival at the main scene, the bindings of the containers, the engine settings,
 * outgoing requests and the order of the initialisation steps.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/entity/system.hpp"
#include "engine/host/application.hpp"
#include "engine/host/splash_screen.hpp"
#include "engine/net/http.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/task/time.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "features/shell/key_window.hpp"
#include "storage/files/encryptor.hpp"
#include "storage/records/serializer.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using GameStart = GameTest;

TEST_F(GameStart, FirstRunAndRestartReachTheMainSceneWithoutANetwork) {
    // The second pass starts the game again after Quit, with a new bus to subscribe to and an
    // empty record, so both runs must give the same two entries.
    for (int run = 0; run < 2; ++run) {
        game.Start();
        std::vector<std::string> heard;
        auto& bus = ProjectContainer().Resolve<IEventBus>();
        const Subscription project =
            bus.Register<EventProjectInitialized>([&](auto) { heard.push_back("project"); });
        // Records the name of the scene that is active at the moment of the event and not a fixed
        // word, so the entry also proves that the context was initialised in SceneMain.
        const Subscription scene = bus.Register<EventContextInitialized>(
            [&](auto) { heard.push_back(SceneTree::Current().ActiveSceneName()); });

        game.WaitUntil([&] { return heard.size() == 2; }, "the end of start-up", 5);
        // The wait above ends at the second event. This extra second gives a third one time to
        // arrive, and it would then break the exact match below.
        game.Seconds(1);

        EXPECT_THAT(heard, ElementsAre("project", "SceneMain"));
        EXPECT_FALSE(SplashScreen::IsShowing());
        game.Quit();
    }
}

TEST_F(GameStart, EveryBindingOfTheProjectAndOfBothScenesResolves) {
    game.Start();
    game.WaitProjectInitialized();
    // The scene's name alone is not enough. Were SceneContainer() still the project's container,
    // the second check below would examine the project's bindings twice and the scene's not at
    // all.
    game.WaitUntil(
        [] {
            return SceneTree::Current().ActiveSceneName() == "SceneMain" &&
                   &SceneContainer() != &ProjectContainer();
        },
        "the main scene's container", 5);
    game.Seconds(1);
    EXPECT_THAT(ProjectContainer().MakeEveryBinding(), IsEmpty()) << "the project's";
    EXPECT_THAT(SceneContainer().MakeEveryBinding(), IsEmpty()) << "the main scene's";

    game.OpenPuzzle();
    // Stops the test here if the puzzle did not open, since the check that follows would then
    // speak of the main scene's container under the name of the game scene.
    ASSERT_EQ(SceneTree::Current().ActiveSceneName(), "SceneGame");
    // The world makes its own initialisers and systems when it starts, as the puzzle just did.
    EXPECT_THAT((SceneContainer().MakeEveryBinding<IEcsInitializer, IEcsSystem>()), IsEmpty())
        << "the game scene's";
    // Leaves the game running for a second with everything that was just made, so that a failure
    // which only comes with later frames still falls within the test.
    game.Seconds(1);
}

TEST_F(GameStart, TheProjectStartsAtSixtyFramesAtRealSpeedWithOneBusSerializerAndEncryptor) {
    // Whatever the engine was left at, the project's start sets it again.
    game.installProjectFirst = [](Container&) {
        // Both values differ from the expected 60 and 1, so the checks below can pass only if
        // start-up writes them, not because they happen to be the defaults.
        Application::SetTargetFrameRate(24);
        Time::SetScale(3);
    };
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Time::Scale(), 1.0f);

    game.WaitUntil([] { return &SceneContainer() != &ProjectContainer(); }, "the main scene's container", 5);
    Container& project = ProjectContainer();
    Container& scene = SceneContainer();
    // Compares addresses, not values: the scene has to hand out the very object the project holds.
    // A second bus would split raisers from observers without any error.
    EXPECT_EQ(&project.Resolve<IEventBus>(), &scene.Resolve<IEventBus>());
    EXPECT_EQ(&project.Resolve<ISerializer>(), &scene.Resolve<ISerializer>());
    EXPECT_EQ(&project.Resolve<IEncryptor>(), &scene.Resolve<IEncryptor>());
    // Resolve gives one object even where several might be bound, so the number of bindings is
    // checked on its own.
    EXPECT_EQ(project.ResolveAll<IEventBus>().size(), 1u);
}

TEST_F(GameStart, NothingLeavesTheMachineFromTheFirstRunToAPuzzleAndHome) {
    // Whatever would go out over http or https is caught here and answered with a failure.
    std::vector<std::string> sent;
    // Keeps the scheme handlers registered after the install hook has returned. It is declared
    // after sent and is therefore destroyed before it, so the handlers are released while the list
    // they write to still exists.
    std::vector<Subscription> caught;
    game.installProject = [&](Container&) {
        for (const char* scheme : {"http", "https"}) {
            caught.push_back(RegisterUrlScheme(scheme, [&](HttpRequest request) -> Task<HttpResponse> {
                sent.push_back(request.url);
                return TaskFromResult(HttpResponse::ConnectionError("no network in this test"));
            }));
        }
    };
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("daily_tab");
    game.Seconds(1);
    game.Tap("today_daily");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    game.Tap("button_play");
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Tap("button_exit");
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // Gives requests that follow the return to the main screen time to be sent before the list is
    // checked.
    game.Seconds(1);
    EXPECT_THAT(sent, testing::IsEmpty());
}

TEST_F(GameStart, EachStageStartsItsStepsInTheirOrderOnceEveryStepOfTheStageBeforeHasEnded) {
    // The names go out with the analytics, so they are the stage table's, one list a stage.
    const std::vector<std::vector<std::string>> stages = {
        {"ControllerAnalyticsProjectInitialization", "InitializableStorageMigration"},
        {"ControllerPreSpawnComponents", "InitializableStorage"},
        {"InitializableMobileSuite", "InitializableCrashReports", "InitializableRemoteConfig"},
        {"InitializableSession", "InitializableEngineServices", "InitializableMetrics",
         "InitializableAttribution", "InitializableAnalytics", "InitializablePropertyConversion",
         "InitializableMetricsDeviceId", "InitializableBiPropertyMetricsId", "InitializableAppLaunch",
         "InitializableLocalization", "InitializableBi", "InitializableRemoteConfigSynchronize",
         "InitializableAnalyticsScreenLoadApp", "InitializableOptionsSetupPuzzle",
         "InitializableUpdateConfigLevelsLocal"},
        {"InitializableUpdateConfigLevelsRemote",
         "InitializableAds",
         "InitializableAdsFullscreen",
         "InitializableNotificationsCore",
         "InitializableDialogsFlow",
         "InitializableStartupConsentFlow",
         "InitializableWallet",
         "ControllerAnalyticsWallet",
         "InitializableStoreItems",
         "ControllerAnalyticsPurchases",
         "InitializableBiPropertyIsTest",
         "InitializableBiPropertyConfig",
         "InitializablePropertyAbSegment",
         "InitializableBiPropertyAbTestGroup",
         "InitializableAnalyticsGameBackground",
         "ControllerAnalyticsAdLoaded",
         "ControllerAnalyticsAdFinished",
         "ControllerAnalyticsAd",
         "ControllerAnalyticsAdWaterfall",
         "ControllerSceneMusic",
         "InitializableNotificationsReschedule",
         "InitializableEventsConversion",
         "InitializableAlertLowLoading",
         "InitializableInAppReview",
         "InitializableAdAvailable",
         "ControllerMultitouch",
         "InitializableDailyReward",
         "InitializableRewardInflow",
         "InitializableAnalyticsScreenLoadApp",
         "InitializableRewardMonth"},
        {"InitializableUpdateBlockTextureLevel", "ControllerCleanTexturesRamOnAddedToCache",
         "ControllerCleanTexturesRamOnScreen", "ControllerCleanTexturesFile",
         "ControllerAnalyticPuzzleLifecycle", "ControllerMigrateLevelStatisticsCompleted"},
    };
    std::vector<std::string> begun;
    // Begin and end events share one counter, heard, which makes their positions comparable. If A
    // begins, B begins and then A ends, beginAt is {0, 1} and endAt is {2, 0}.
    std::vector<size_t> beginAt;  // where in the whole record each step began, and ended
    std::vector<size_t> endAt;
    size_t heard = 0;
    game.Start();
    auto& bus = ProjectContainer().Resolve<IEventBus>();
    const Subscription begins =
        bus.Register<EventInitializableBegin>([&](const EventInitializableBegin& event) {
            begun.push_back(event.Name);
            beginAt.push_back(heard++);
            // Zero stands for "not ended". It cannot be confused with a real end, because an end
            // is matched to a begin heard earlier and so has position 1 or more.
            endAt.push_back(0);
        });
    const Subscription ends = bus.Register<EventInitializableEnd>([&](const EventInitializableEnd& event) {
        // A name can occur twice: InitializableAnalyticsScreenLoadApp is in the fourth and the
        // fifth stage. An end therefore goes to the earliest step of that name that is still open.
        for (size_t step = 0; step < begun.size(); ++step) {
            if (begun[step] == event.Name && endAt[step] == 0) {
                endAt[step] = heard;
                break;
            }
        }
        ++heard;
    });
    game.WaitProjectInitialized();

    std::vector<std::string> expected;
    for (const auto& stage : stages) expected.insert(expected.end(), stage.begin(), stage.end());
    // The scene's own steps follow the project's.
    ASSERT_GE(begun.size(), expected.size());
    EXPECT_EQ(std::vector(begun.begin(), begun.begin() + static_cast<long>(expected.size())), expected);
    size_t first = 0;
    // The last stage is left out because no stage follows it to compare with. In the first round
    // first is 0 and next is 2, so steps 0 and 1 must both have ended before step 2 began.
    for (size_t stage = 0; stage + 1 < stages.size(); ++stage) {
        const size_t next = first + stages[stage].size();
        for (size_t step = first; step < next; ++step) {
            // Needed beside the comparison below, which a step that never ended would pass with
            // its 0.
            EXPECT_NE(endAt[step], 0u) << begun[step] << " never ended";
            EXPECT_LT(endAt[step], beginAt[next])
                << begun[step] << " was still running when " << begun[next] << " began";
        }
        first = next;
    }
    // The analytics steps start their services, or hand over their values, and hold no stage up.
    for (const char* step : {"InitializableMetrics", "InitializableAttribution", "InitializableAnalytics",
                             "InitializablePropertyConversion", "InitializableMetricsDeviceId",
                             "InitializableBiPropertyMetricsId", "InitializableBiPropertyIsTest",
                             "InitializableBiPropertyConfig", "InitializablePropertyAbSegment",
                             "InitializableBiPropertyAbTestGroup"}) {
        // Finds the first step of that name. The assertion after it keeps a missing name from
        // being used as an index past the end.
        const auto at = std::ranges::find(begun, step) - begun.begin();
        ASSERT_LT(at, std::ssize(begun)) << step;
        // An end directly after its own begin, say 13 after 12, means that no other step began or
        // ended in between.
        EXPECT_EQ(endAt[at], beginAt[at] + 1) << step << " held its stage up";
    }
}

}  // namespace
}  // namespace jigsaw
