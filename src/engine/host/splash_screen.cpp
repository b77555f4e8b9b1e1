/*
 * Shows one splash at a time and removes it at once or by a fade. A shared handle to its root is
 * the state: Begin fills it and Stop empties it. The fade then runs on as a task of its own.
 */
#include "engine/host/splash_screen.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr float FadeSeconds = 0.2f;

struct ShownSplash {
    Handle<SceneObject> root;
};

Handle<SceneObject>& Root() {
    return EngineLocal<ShownSplash>().root;
}

Task<> FadeAway(Handle<CanvasGroup> group) {
    group->blocksRaycasts = false;
    // The object may be destroyed while the task waits, so the handle is tested again each frame.
    // At 0.05 s a frame, alpha loses 0.25 and is gone in four.
    while (group && group->alpha > 0) {
        group->alpha = MoveTowards(group->alpha, 0, Time::UnscaledDeltaTime() / FadeSeconds);
        co_await NextFrame();
    }
    if (group) group->Object().Destroy();
}

}  // namespace

void SplashScreen::Begin() {
    if (Root()) return;
    Root() = &Instantiate(Templates::Load("splash"));
    Root()->KeepAcrossScenes();
}

void SplashScreen::Stop(SplashStopBehavior behavior) {
    // Emptied before the fade, so IsShowing is false at once and Begin may show a new splash
    // meanwhile.
    const Handle<SceneObject> root = std::exchange(Root(), nullptr);
    if (!root) return;
    if (behavior == SplashStopBehavior::StopImmediate) return root->DestroyNow();
    FadeAway(&root->RequireComponent<CanvasGroup>()).Forget();
}

bool SplashScreen::IsShowing() {
    return static_cast<bool>(Root());
}

}  // namespace jigsaw::inline engine
