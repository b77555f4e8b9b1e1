/*
 * Steps time around a splash drawn by a component or by a direct call, and checks when it stops
 * showing. The tests with a component call the after-scene-load hook by hand: a drawer created
 * before that call belongs to the first scene, one created after it to a later scene.
 */
#include "app/support/drawer_splash_screen.hpp"

#include "engine/host/splash_screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/time.hpp"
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
    // The checks at 1.9 and 2.1 seconds bracket the end of the delay.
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

// The wait is of game time, and whichever wait ends first ends the splash for the rest of the run.
TEST_F(Splash, WaitsGameTimeAndOnceStoppedIsNeverDrawnAgain) {
    Time::SetScale(2);
    HelperSplashScreen::Draw(2, SplashStopBehavior::StopImmediate);
    Seconds(0.5);
    // At scale 2 the first wait of 2 game seconds ends after 1 real second. This one starts at 0.5
    // and would last until 1.5, so the check at 1.1 tells them apart.
    HelperSplashScreen::Draw(2, SplashStopBehavior::StopImmediate);
    EXPECT_TRUE(SplashScreen::IsShowing());
    Seconds(0.6);
    EXPECT_FALSE(SplashScreen::IsShowing());
    HelperSplashScreen::Draw(2, SplashStopBehavior::StopImmediate);
    Seconds(1);
    EXPECT_FALSE(SplashScreen::IsShowing());
    Time::SetScale(1);
}

}  // namespace
}  // namespace jigsaw
