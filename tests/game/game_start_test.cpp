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
    for (int run = 0; run < 2; ++run) {
        game.Start();
        std::vector<std::string> heard;
        auto& bus = ProjectContainer().Resolve<IEventBus>();
        const Subscription project =
            bus.Register<EventProjectInitialized>([&](auto) { heard.push_back("project"); });
        const Subscription scene = bus.Register<EventContextInitialized>(
            [&](auto) { heard.push_back(SceneTree::Current().ActiveSceneName()); });

        game.WaitUntil([&] { return heard.size() == 2; }, "the end of start-up", 5);
        game.Seconds(1);

        EXPECT_THAT(heard, ElementsAre("project", "SceneMain"));
        EXPECT_FALSE(SplashScreen::IsShowing());
        game.Quit();
    }
}

TEST_F(GameStart, EveryBindingOfTheProjectAndOfBothScenesResolves) {
    game.Start();
    game.WaitProjectInitialized();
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
    ASSERT_EQ(SceneTree::Current().ActiveSceneName(), "SceneGame");
    // The world makes its own initialisers and systems when it starts, as the puzzle just did.
    EXPECT_THAT((SceneContainer().MakeEveryBinding<IEcsInitializer, IEcsSystem>()), IsEmpty())
        << "the game scene's";
    game.Seconds(1);
}

TEST_F(GameStart, TheProjectStartsAtSixtyFramesAtRealSpeedWithOneBusSerializerAndEncryptor) {
    // Whatever the engine was left at, the project's start sets it again.
    game.installProjectFirst = [](Container&) {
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
    EXPECT_EQ(&project.Resolve<IEventBus>(), &scene.Resolve<IEventBus>());
    EXPECT_EQ(&project.Resolve<ISerializer>(), &scene.Resolve<ISerializer>());
    EXPECT_EQ(&project.Resolve<IEncryptor>(), &scene.Resolve<IEncryptor>());
    EXPECT_EQ(project.ResolveAll<IEventBus>().size(), 1u);
}

TEST_F(GameStart, NothingLeavesTheMachineFromTheFirstRunToAPuzzleAndHome) {
    // Whatever would go out over http or https is caught here and answered with a failure.
    std::vector<std::string> sent;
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
    game.Seconds(1);
    EXPECT_THAT(sent, testing::IsEmpty());
}

}  // namespace
}  // namespace jigsaw
