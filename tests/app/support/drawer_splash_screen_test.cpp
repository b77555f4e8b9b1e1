#include "app/support/drawer_splash_screen.hpp"

#include "engine/host/splash_screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Splash = RuntimeTest;

TEST_F(Splash, ShowsForItsDelayWithTheFirstSceneAndNeverWithALaterOne) {
    SceneObject::Create("first").AddComponent<DrawerSplashScreen>();
    DrawerSplashScreen::OnAfterSceneLoad();
    EXPECT_TRUE(SplashScreen::IsShowing());
    Seconds(1.9);
    EXPECT_TRUE(SplashScreen::IsShowing());
    Seconds(0.2);
    EXPECT_FALSE(SplashScreen::IsShowing());

    SceneObject::Create("later").AddComponent<DrawerSplashScreen>();
    Frames();
    EXPECT_FALSE(SplashScreen::IsShowing());
}

TEST_F(Splash, ADrawerOfASceneLoadedLaterDrawsNothingWhileNoneWasShown) {
    DrawerSplashScreen::OnAfterSceneLoad();
    SceneObject::Create("later").AddComponent<DrawerSplashScreen>();
    Frames();
    EXPECT_FALSE(SplashScreen::IsShowing());
}

}  // namespace
}  // namespace jigsaw
