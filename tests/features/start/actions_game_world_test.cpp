#include "features/start/actions_game_world.hpp"

#include <gmock/gmock.h>

#include "app/destroy/service_destroy.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/shell/key_window.hpp"
#include "levels/service_levels.hpp"
#include "support/game_test.hpp"
#include "textures/graphics/model_texture_source.hpp"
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

// A puzzle handed over that names no level has no picture to load, and one whose world throws on its first
// update (here its picture was let go before the world could hold it) has no board: either start ends at
// home, with the loading overlay gone.
TEST_F(GameTest, AGameSceneWhosePuzzleCannotBeSetUpGoesHome) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(1);

    const ComponentConfigLevel level{game.Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants()[0],
                                     game.Resolve<IServiceLevels>().GetModelsAll()[0].id};
    const auto letGo = std::make_shared<ContainerTexture>(level.levelId, nullptr, KeyTextureQuality::High,
                                                          game.Resolve<IServiceDestroy>());
    const struct {
        const char* name;
        ContainerBlueprintWorld::Entities entities;
        const char* error;
    } cases[] = {
        {"no level", {}, "names no level"},
        {"a picture let go",
         {CreateBlueprintLevel(level, {.placement = "test"}), CreateBlueprintTexture(letGo)},
         "The level's picture is empty"},
    };

    auto& scenes = game.Resolve<IServiceSceneLoad>();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        game.Resolve<IServiceBlueprintWorld>().SetupContainerBlueprintWorld(
            std::make_shared<ContainerBlueprintWorld>(each.entities));
        scenes.LoadScene(KeyScene::SceneGame).Forget();
        game.Seconds(3);
        ASSERT_EQ(scenes.GetKeySceneActive(), KeyScene::SceneMain);
        game.WaitWindow(KeyWindow::WindowScreenMain);
        EXPECT_FALSE(game.IsVisible("splash"));
        EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(each.error)));
    }
}

}  // namespace
}  // namespace jigsaw
