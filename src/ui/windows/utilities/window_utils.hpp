#pragma once

namespace jigsaw::inline engine {
class RectTransform;
}

namespace jigsaw::inline ui {

/// What the window system does to the transforms of the objects that it moves about.
struct WindowUtils {
    /// Moves the transform under `parent` (the scene's root for none) and gives it back its position, turn,
    /// scale, size, anchors and pivot, as it had them under its old parent.
    static void SetParent(RectTransform& transform, RectTransform* parent);
};

}  // namespace jigsaw::inline ui
