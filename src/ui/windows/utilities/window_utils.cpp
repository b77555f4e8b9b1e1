#include "ui/windows/utilities/window_utils.hpp"

#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

void WindowUtils::SetParent(RectTransform& transform, RectTransform* parent) {
    const Placement placement = transform.GetPlacement();
    transform.Object().SetParent(parent ? &parent->Object() : nullptr);
    transform.SetPlacement(placement);
}

}  // namespace jigsaw::inline ui
