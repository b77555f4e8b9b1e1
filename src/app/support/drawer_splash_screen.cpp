/*
 * Shows the splash for a set delay when its component wakes before the first scene is reported as
 * loaded. Two flags shared by the whole run decide this: one shuts out components that wake later,
 * the other is set when a delay has run out. OnAfterSceneLoad must come after the first scene's
 * components wake, or its own drawer shows nothing.
 */
#include "app/support/drawer_splash_screen.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {
namespace {

/// For the whole run: both go from false to true once.
struct SplashState {
    bool sceneLoaded = false;
    bool isFinished = false;
};

}  // namespace

JIGSAW_TYPE(DrawerSplashScreen);

void HelperSplashScreen::Draw(float secDelay, SplashStopBehavior stopBehavior) {
    if (EngineLocal<SplashState>().isFinished) return;
    SplashScreen::Begin();
    // The wait runs on by itself, so waking is not held up by the delay.
    Run(secDelay, stopBehavior).Forget();
}

Task<> HelperSplashScreen::Run(float secDelay, SplashStopBehavior stopBehavior) {
    co_await Delay(secDelay);
    SplashScreen::Stop(stopBehavior);
    EngineLocal<SplashState>().isFinished = true;
}

void DrawerSplashScreen::Describe(Fields<DrawerSplashScreen>& fields) {
    fields("secDelay", &DrawerSplashScreen::secDelay);
    fields("stopBehavior", &DrawerSplashScreen::stopBehavior);
}

void DrawerSplashScreen::OnAfterSceneLoad() {
    EngineLocal<SplashState>().sceneLoaded = true;
}

void DrawerSplashScreen::OnAwake() {
    if (!EngineLocal<SplashState>().sceneLoaded) HelperSplashScreen::Draw(secDelay, stopBehavior);
}

}  // namespace jigsaw::inline app
