#pragma once

#include "engine/core/delegate.hpp"

namespace jigsaw::inline engine {

/// The steps of a frame, in order. Those marked "always" also run while the game is paused.
enum class FramePhase {
    Input,          ///< Always. Window events, touches and pointer events.
    Background,     ///< Always. What runs by the clock: the stand-ins for outside services.
    Continuations,  ///< Posted actions, finished workers, and the waits that are due.
    Update,
    Tweens,
    LateUpdate,
    Layout,  ///< Always.
    Render,  ///< Always.
    EndOfFrame,
    Cleanup,  ///< Always. Frees what was destroyed.
};

/// Calls back in that phase of every frame, in the order of subscription. What it throws is logged.
Subscription OnFramePhase(FramePhase phase, Callback<> callback);

/// Calls back when the `Runtime` shuts down, the latest subscription first: waiting tasks have been
/// unwound, and every `EngineLocal` is still there.
Subscription OnShutdown(Callback<> callback);

}  // namespace jigsaw::inline engine
