#include <gmock/gmock.h>

#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

// The game scene entered with no puzzle handed to it cannot build its world: it says so and goes home rather
// than show an empty board as a puzzle.
TEST_F(GameTest, AGameSceneWithoutAPuzzleToBuildGoesHome) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);
    auto& scenes = game.Resolve<IServiceSceneLoad>();
    scenes.LoadScene(KeyScene::SceneGame).Forget();
    game.Seconds(3);
    game.WaitWindow(KeyWindow::WindowScreenMain);
    EXPECT_EQ(scenes.GetKeySceneActive(), KeyScene::SceneMain);
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("blueprint")));
}

}  // namespace
}  // namespace jigsaw
