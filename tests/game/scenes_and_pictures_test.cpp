/*
 * Starts the game and checks two services in it: loading a scene without a configuration logs one
 * error and announces nothing, and a loaded picture is emptied when a window has finished showing.
 * Both tests begin in the main scene, which the fixture waits for.
 */
#include "events/bus/event_bus.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScenesAndPictures : public GameTest {
protected:
    ScenesAndPictures() {
        game.Start();
        // Start-up goes to the main scene by itself, so a listener registered before this wait
        // could also hear of that load.
        game.WaitUntil(
            [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneMain; });
        game.Seconds(2);
    }
};

TEST_F(ScenesAndPictures, OnlyAKnownSceneIsLoadedAndAnnounced) {
    auto& scenes = game.Resolve<IServiceSceneLoad>();
    std::vector<std::string> announced;
    const Subscription listening = game.Resolve<IEventBus>().Register<EventSceneChanged>(
        [&](const EventSceneChanged& event) { announced.push_back(event.KeyScene); });

    // The unknown scene is awaited first, so an announcement of it would stand ahead of SceneMain
    // in the list and fail the last check.
    game.Await(scenes.LoadScene("SceneMoon"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Couldn't find scene config for SceneMoon")));
    game.Await(scenes.LoadScene(ViewModelScene{KeyScene::SceneMain}));
    EXPECT_THAT(announced, ElementsAre("SceneMain"));
}

TEST_F(ScenesAndPictures, AnUnheldPictureStaysWithinTheScenesLimitUntilAWindowHasShown) {
    const ModelTextureSource source(
        std::make_shared<ContainerMetadataTextureDefault>("content://pictures/2024_06_15_Low.jpg", "day_Low"),
        KeyTextureQuality::Low, MakeKeysLoadFrom({KeyHandlerLoadTexture::KeyServer}));
    const SharedTexture picture = game.Await(game.Resolve<IServiceLoadTexture>().Load(source));
    game.Seconds(2);

    SceneObject& object = SceneObject::Create("window");
    object.SetActive(false);
    // The same event is raised twice with different senders: after the WindowComponent the picture
    // is still there, after the WindowBase it is empty, although the test still holds its pointer.
    WindowSystem::GetEvents()->Raise(&object.AddComponent<WindowComponent>(), WindowEvent::OnShowEnd);
    EXPECT_FALSE(picture->IsEmpty());
    WindowSystem::GetEvents()->Raise(&object.AddComponent<WindowBase>(), WindowEvent::OnShowEnd);
    EXPECT_TRUE(picture->IsEmpty());
}

}  // namespace
}  // namespace jigsaw
