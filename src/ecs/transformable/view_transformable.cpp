/*
 * Forwards the view's calls to its scene object or to that object's transform and keeps no state
 * of its own, so a getter reads what the scene holds at that moment. Activity and sibling order go
 * through the object, geometry through the transform.
 */
#include "ecs/transformable/view_transformable.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ecs {

JIGSAW_TYPE(ViewTransformableRect);

// The first call adds the view and later ones find it again, so repeated requests for one
// rectangle share a view.
ViewTransformableRect& ViewTransformableRect::Of(RectTransform& rectNode) {
    return rectNode.Object().GetOrAddComponent<ViewTransformableRect>();
}

bool ViewTransformableRect::Active() const {
    return Object().ActiveSelf();
}

Vector2 ViewTransformableRect::PositionWorld() const {
    return Transform().WorldPosition();
}

Vector2 ViewTransformableRect::ScaleLocal() const {
    return Transform().LocalScale();
}

Vector2 ViewTransformableRect::SizeLocal() const {
    return Transform().Size();
}

void ViewTransformableRect::SetActive(bool value) {
    Object().SetActive(value);
}

void ViewTransformableRect::SetSizeLocal(Vector2 sizeDelta) {
    Transform().SetSizeDelta(sizeDelta);
}

void ViewTransformableRect::SetScaleLocal(Vector2 localScale) {
    Transform().SetLocalScale(localScale);
}

void ViewTransformableRect::SetPosition(Vector2 positionWorld) {
    Transform().SetWorldPosition(positionWorld);
}

void ViewTransformableRect::SetSiblingIndex(int value) {
    Object().SetSiblingIndex(value);
}

void ViewTransformableRect::SetPositionLocal(Vector2 localPosition) {
    Transform().SetLocalPosition(localPosition);
}

// The x and y angles are dropped: (10, 20, 30) turns the rectangle by 30 degrees.
void ViewTransformableRect::SetRotationLocal(Vector3 euler) {
    Transform().SetLocalRotation(euler.z);
}

}  // namespace jigsaw::inline ecs
