#pragma once

#include "engine/host/splash_screen.hpp"
#include "engine/scene/component.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

struct HelperSplashScreen {
    /// Shows the splash for that much game time. Once it has ended, it is never shown again in this run.
    static void Draw(float secDelay, SplashStopBehavior stopBehavior);
    /// Waits that long, then stops the splash.
    static Task<> Run(float secDelay, SplashStopBehavior stopBehavior);
};

/// Shows the splash when it wakes with the first scene, and does nothing in a later one.
class DrawerSplashScreen final : public Component {
public:
    static void Describe(Fields<DrawerSplashScreen>& fields);

    /// For whoever loads the first scene, once it has loaded.
    static void OnAfterSceneLoad();

    float secDelay = 2;
    SplashStopBehavior stopBehavior = SplashStopBehavior::StopImmediate;

private:
    void OnAwake() override;
};

}  // namespace jigsaw::inline app
