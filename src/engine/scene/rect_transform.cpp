/*
 * Turns placements into sizes and world matrices. Sizes are pushed: ResolveSize goes down the
 * children until a size stays the same. World matrices are pulled: InvalidateWorld marks the
 * subtree stale, and LocalToWorld works a matrix out on the next request, with its parent's first.
 * While a drive is set, it replaces both the placement and what the parents would pass on. Size
 * changes also reach the layout system, through a notification and MarkLayoutDirty.
 */
#include "engine/scene/rect_transform.hpp"

#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

RectTransform* RectTransform::Parent() const {
    SceneObject* parent = Object().Parent();
    return parent ? &parent->Transform() : nullptr;
}

void RectTransform::SetPlacement(const Placement& placement) {
    if (placement == _placement) return;
    _placement = placement;
    // A mere move leaves the size as it is, and ResolveSize then returns before it marks anything
    // stale.
    InvalidateWorld();
    ResolveSize();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Placement placement = _placement;
    placement.anchorMin = min;
    placement.anchorMax = max;
    SetPlacement(placement);
}

void RectTransform::SetPivot(Vector2 pivot) {
    _placement.pivot = pivot;
    InvalidateWorld();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    _placement.sizeDelta = sizeDelta;
    // The world matrix depends on the size delta through the size alone, so ResolveSize marks it
    // stale where that is needed.
    ResolveSize();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (position == _placement.anchoredPosition) return;
    _placement.anchoredPosition = position;
    InvalidateWorld();
}

void RectTransform::SetLocalScale(Vector2 scale) {
    _placement.scale = scale;
    InvalidateWorld();
}

void RectTransform::SetLocalRotation(float degrees) {
    _placement.rotation = degrees;
    InvalidateWorld();
}

void RectTransform::SetLocalEulerAngles(Vector3 degrees) {
    _placement.rotation = degrees.z;
    _placement.tilt = degrees.XY();
    InvalidateWorld();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - SizeDelta() * Pivot();
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + SizeDelta();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    Placement placement = _placement;
    placement.sizeDelta = max - min;
    placement.anchoredPosition = min + placement.sizeDelta * Pivot();
    SetPlacement(placement);
}

void RectTransform::SetSize(Vector2 size) {
    // With anchors at 0 and 1 in a parent 200 wide, a size of 150 gives a size delta of -50.
    SetSizeDelta(size - AnchorSpan());
}

void RectTransform::SetSize(Axis axis, float size) {
    SetSizeDelta(WithAlong(SizeDelta(), axis, size - Along(AnchorSpan(), axis)));
}

void RectTransform::SetOwnSize(Vector2 size) {
    _ownSize = size;
    MarkLayoutDirty(*this);
}

Vector2 RectTransform::LocalPosition() const {
    return AnchorPoint() + AnchoredPosition();
}

void RectTransform::SetLocalPosition(Vector2 position) {
    SetAnchoredPosition(position - AnchorPoint());
}

void RectTransform::SetWorldPosition(Vector2 position) {
    const RectTransform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

float RectTransform::WorldRotation() const {
    if (_drive) return _drive->rotation;
    const RectTransform* parent = Parent();
    return LocalRotation() + (parent ? parent->WorldRotation() : 0);
}

void RectTransform::SetWorldRotation(float degrees) {
    const RectTransform* parent = Parent();
    SetLocalRotation(degrees - (parent ? parent->WorldRotation() : 0));
}

void RectTransform::SetWorldEulerAngles(Vector3 degrees) {
    const RectTransform* parent = Parent();
    if (!parent || !parent->TiltsInSpace()) {
        // Flat in a flat parent, the angle is a plain subtraction. An old tilt has to be cleared
        // as well, since SetWorldRotation leaves it alone.
        if (degrees.x == 0 && degrees.y == 0) {
            SetLocalEulerAngles(Vector3::Zero);
            return SetWorldRotation(degrees.z);
        }
        if (!parent) return SetLocalEulerAngles(degrees);
    }
    // Takes the parent's turn out of the wanted one, which subtracting angles cannot do once a
    // tilt is involved.
    SetLocalEulerAngles((parent->WorldTurn().Inverse() * Rotation3D::FromEuler(degrees)).ToEuler());
}

bool RectTransform::TiltsInSpace() const {
    // A drive turns about z alone and stands in for the placement, tilt included.
    if (_drive) return false;
    if (_placement.tilt != Vector2::Zero) return true;
    const RectTransform* parent = Parent();
    return parent && parent->TiltsInSpace();
}

Rotation3D RectTransform::WorldTurn() const {
    if (_drive) return Rotation3D::FromEuler({0, 0, _drive->rotation});
    const Rotation3D local = Rotation3D::FromEuler(LocalEulerAngles());
    const RectTransform* parent = Parent();
    return parent ? parent->WorldTurn() * local : local;
}

Vector2 RectTransform::WorldScale() const {
    if (_drive) return _drive->scale;
    const RectTransform* parent = Parent();
    return parent ? LocalScale() * parent->WorldScale() : LocalScale();
}

std::array<Vector2, 4> RectTransform::LocalCorners() const {
    const Rect rect = LocalRect();
    return {rect.Min(), rect.PointAt({0, 1}), rect.Max(), rect.PointAt({1, 0})};
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    for (Vector2& corner : corners) corner = TransformPoint(corner);
    return corners;
}

Vector2 RectTransform::TransformDirection(Vector2 local) const {
    return Rotate(local, WorldRotation());
}

Vector2 RectTransform::InverseTransformDirection(Vector2 world) const {
    return Rotate(world, -WorldRotation());
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // A scale of 0 leaves no inverse to ask, so such a rectangle contains no point.
    return LocalToWorld().Determinant() != 0 && LocalRect().Contains(InverseTransformPoint(world));
}

void RectTransform::TakePose(const Pose& pose) {
    const RectTransform* parent = Parent();
    const Vector2 inherited = parent ? parent->WorldScale() : Vector2::One;
    // Under parents scaled by 2, a pose scale of 3 becomes 1.5. Where their scale is 0, the
    // division has no answer and the old local scale stays.
    if (inherited.x != 0 && inherited.y != 0) SetLocalScale(pose.scale / inherited);
    SetWorldRotation(pose.rotation);
    SetWorldPosition(pose.position);
    _placement.sizeDelta = pose.size - AnchorSpan();
}

void RectTransform::SetDrive(const std::optional<Pose>& drive) {
    if (drive == _drive) return;
    _drive = drive;
    InvalidateWorld();
    ResolveSize();
}

Vector2 RectTransform::AnchorSpan() const {
    const RectTransform* parent = Parent();
    return parent ? parent->_size * (AnchorMax() - AnchorMin()) : Vector2::Zero;
}

Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = Parent();
    if (!parent) return Vector2::Zero;
    // In a parent 200 wide with its pivot in the middle, anchors at 0 and 1 and an own pivot of
    // 0.25 give x = -100 + 50 = -50.
    return parent->LocalRect().PointAt(AnchorMin() + (AnchorMax() - AnchorMin()) * Pivot());
}

void RectTransform::ResolveWorld() const {
    if (_drive) {
        // A drive places the centre, wherever the pivot is.
        _world = Matrix2D::Trs(_drive->position, _drive->rotation, _drive->scale) *
                 Matrix2D::Translation(-LocalRect().Center());
    } else {
        const Matrix2D local = Matrix2D::Trs(LocalPosition(), LocalEulerAngles(), LocalScale());
        const RectTransform* parent = Parent();
        _world = parent ? parent->LocalToWorld() * local : local;
    }
    _worldIsStale = false;
    _inverseIsStale = true;
}

void RectTransform::InvalidateWorld() {
    // The descendants are stale already, so many moves between two reads cost one walk down the
    // tree.
    if (_worldIsStale) return;
    _worldIsStale = true;
    for (SceneObject* child : Object().Children()) child->Transform().InvalidateWorld();
}

void RectTransform::ResolveSize() {
    const Vector2 size = _drive ? _drive->size : AnchorSpan() + SizeDelta();
    if (size == _size) return;
    // Has to be set before the children resolve, as their AnchorSpan reads it.
    _size = size;
    InvalidateWorld();

    SceneObject& object = Object();
    // Reads the count and the list afresh on each turn, so no iterator is held while notifications
    // run further down.
    for (int i = 0; i < object.ChildCount(); ++i) object.Children()[i]->Transform().ResolveSize();
    // Comes after the children, so that whoever is notified finds the sizes below up to date.
    object.NotifyRectChanged();
    // The parent's group may have to move the siblings when one child changes size.
    if (object.Parent() && object.Parent()->WithRole(ComponentRole::LayoutGroup)) MarkLayoutDirty(*this);
}

}  // namespace jigsaw::inline engine
