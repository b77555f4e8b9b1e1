#include "app/support/drawer_splash_screen.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {
namespace {

struct SplashState {
    bool isFinished = false;
};

Task<> StopLater(float secDelay, SplashStopBehavior stopBehavior) {
    co_await Delay(secDelay);
    SplashScreen::Stop(stopBehavior);
    EngineLocal<SplashState>().isFinished = true;
}

}  // namespace

JIGSAW_TYPE(DrawerSplashScreen);

void HelperSplashScreen::Draw(float secDelay, SplashStopBehavior stopBehavior) {
    if (EngineLocal<SplashState>().isFinished) return;
    SplashScreen::Begin();
    StopLater(secDelay, stopBehavior).Forget();
}

void DrawerSplashScreen::Describe(Fields<DrawerSplashScreen>& fields) {
    fields("secDelay", &DrawerSplashScreen::secDelay);
    fields("stopBehavior", &DrawerSplashScreen::stopBehavior);
}

void DrawerSplashScreen::OnAwake() {
    // Only the first scene wakes before the first frame.
    if (Time::FrameCount() == 0) HelperSplashScreen::Draw(secDelay, stopBehavior);
}

}  // namespace jigsaw::inline app
