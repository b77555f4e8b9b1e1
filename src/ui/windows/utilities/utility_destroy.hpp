#pragma once

namespace jigsaw::inline engine {
class SceneObject;
}

namespace jigsaw::inline ui {

/// Destroys what the window system discards, one object in a frame.
struct UtilityDestroy {
    static void QueueDestroy(SceneObject& object);
};

}  // namespace jigsaw::inline ui
