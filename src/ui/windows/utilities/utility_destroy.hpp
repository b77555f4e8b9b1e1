#pragma once

namespace jigsaw::inline engine {
class SceneObject;
}

namespace jigsaw::inline ui {

/// Destroys what the window system discards, one object in a frame, oldest first.
struct UtilityDestroy {
    /// Starts the queue. The game calls it as it loads.
    static void Begin();
    static void QueueDestroy(SceneObject& object);
    /// Past the queue; the object goes at the end of the frame. Nothing happens for none.
    static void DestroyImmediate(SceneObject* object);
};

}  // namespace jigsaw::inline ui
