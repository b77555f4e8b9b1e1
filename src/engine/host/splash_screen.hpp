#pragma once

namespace jigsaw::inline engine {

enum class SplashStopBehavior { StopImmediate, FadeOut };

/// The template "splash", shown over everything and across scene loads. Its root has a `CanvasGroup`.
struct SplashScreen {
    /// It is drawn from this frame on. Calling it again shows no second one.
    static void Begin();
    static void Stop(SplashStopBehavior behavior);
    static bool IsShowing();
};

}  // namespace jigsaw::inline engine
