#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/host/splash_screen.hpp"
#include "engine/scene/scene_tree.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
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

}  // namespace
}  // namespace jigsaw
