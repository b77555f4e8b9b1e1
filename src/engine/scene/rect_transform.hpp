#pragma once

#include <array>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

enum class Axis { Horizontal, Vertical };

inline float Along(Vector2 vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

inline Vector2 WithAlong(Vector2 vector, Axis axis, float value) {
    return axis == Axis::Horizontal ? Vector2{value, vector.y} : Vector2{vector.x, value};
}

/// Where a rectangle lies in its parent's. The anchors are shares of the parent, from its bottom left; the
/// size is the span between them plus `sizeDelta`; the pivot is the local origin, a share of the own size.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    /// Of the pivot, from the same share of the span between the anchors.
    Vector2 anchoredPosition{0, 0};
    Vector2 scale{1, 1};
    /// Degrees, counter-clockwise.
    float rotation = 0;
    /// Degrees about x and then y, after `rotation`: a turn out of the screen's plane, drawn as seen from the
    /// front. Children are tipped with their parent, each drawn flat where it lies.
    Vector2 tilt{0, 0};

    /// Covers the parent.
    static Placement Fill() { return {.anchorMin{0, 0}, .anchorMax{1, 1}, .sizeDelta{0, 0}}; }

    bool operator==(const Placement&) const = default;
};

/// The rectangle that every scene object has. y points up. Sizes are always current; world positions are
/// worked out when asked for, and cached. The hierarchy itself is `SceneObject`'s.
class RectTransform final : public Component {
public:
    const Placement& GetPlacement() const { return _placement; }
    void SetPlacement(const Placement& placement);

    Vector2 AnchorMin() const { return _placement.anchorMin; }
    Vector2 AnchorMax() const { return _placement.anchorMax; }
    Vector2 Pivot() const { return _placement.pivot; }
    Vector2 SizeDelta() const { return _placement.sizeDelta; }
    Vector2 AnchoredPosition() const { return _placement.anchoredPosition; }
    Vector2 LocalScale() const { return _placement.scale; }
    float LocalRotation() const { return _placement.rotation; }
    /// The tilt and the rotation as one turn in space (`Rotation3D::FromEuler`).
    Vector3 LocalEulerAngles() const { return {_placement.tilt.x, _placement.tilt.y, _placement.rotation}; }

    // Each changes its own value and no other, so the rectangle may move.
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, AnchorMax()); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(AnchorMin(), anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetAnchoredPosition(Vector2 position);
    void SetLocalScale(Vector2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vector2{scale, scale}); }
    void SetLocalRotation(float degrees);
    void SetLocalEulerAngles(Vector3 degrees);

    /// The bottom left corner from `AnchorMin`, and the top right one from `AnchorMax`.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return _size; }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    /// Sets the size delta that gives this size with the current anchors.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);

    /// The size that its template wrote out, 0 on an axis where it wrote none. Layout groups respect it.
    Vector2 OwnSize() const { return _ownSize; }
    void SetOwnSize(Vector2 size);

    /// Of the pivot, from the parent's pivot.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    Vector2 WorldPosition() const { return LocalToWorld().origin; }
    void SetWorldPosition(Vector2 position);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    /// Turns it so that, with every parent's turn, it is turned so in space.
    void SetWorldEulerAngles(Vector3 degrees);
    /// The product of the scales up to the root.
    Vector2 WorldScale() const;

    /// The rectangle in its own space, where the pivot is at zero.
    Rect LocalRect() const { return {-Pivot().x * _size.x, -Pivot().y * _size.y, _size.x, _size.y}; }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> LocalCorners() const;
    std::array<Vector2, 4> WorldCorners() const;

    const Matrix2D& LocalToWorld() const {
        if (_worldIsStale) ResolveWorld();
        return _world;
    }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().TransformPoint(local); }
    Vector2 TransformVector(Vector2 local) const { return LocalToWorld().TransformVector(local); }
    /// Turns without scaling.
    Vector2 TransformDirection(Vector2 local) const;
    /// The inverse of `LocalToWorld`, kept until this rectangle or one above it moves, so that placing many
    /// children in world terms works it out once.
    const Matrix2D& WorldToLocal() const {
        const Matrix2D& world = LocalToWorld();
        if (_inverseIsStale) {
            _inverse = world.Inverse();
            _inverseIsStale = false;
        }
        return _inverse;
    }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().TransformPoint(world); }
    Vector2 InverseTransformVector(Vector2 world) const { return WorldToLocal().TransformVector(world); }
    Vector2 InverseTransformDirection(Vector2 world) const;
    bool ContainsWorldPoint(Vector2 world) const;

    /// Null at a root.
    RectTransform* Parent() const;

private:
    friend class Canvas;
    friend class LayoutQueue;
    friend class SceneObject;

    /// A rectangle in world terms, whatever its parent.
    struct Pose {
        Vector2 size;
        Vector2 position;
        float rotation = 0;
        Vector2 scale;

        bool operator==(const Pose&) const = default;
    };

    RectTransform() = default;

    Pose WorldPose() const { return {_size, WorldPosition(), WorldRotation(), WorldScale()}; }
    /// Changes the placement to match, without resolving the size.
    void TakePose(const Pose& pose);
    void SetDrive(const std::optional<Pose>& drive);
    /// Between the anchors.
    Vector2 AnchorSpan() const;
    /// In the parent's space, the point that the anchored position starts from.
    Vector2 AnchorPoint() const;
    void ResolveWorld() const;
    /// Whether it or a parent is tilted.
    bool TiltsInSpace() const;
    Rotation3D WorldTurn() const;
    void InvalidateWorld();
    void ResolveSize();

    Placement _placement;
    Vector2 _size = _placement.sizeDelta;
    Vector2 _ownSize{0, 0};
    /// What a root canvas imposes. It holds over the placement, which is kept.
    std::optional<Pose> _drive;
    mutable Matrix2D _world;
    mutable Matrix2D _inverse;
    /// When set, it is set on every descendant too.
    mutable bool _worldIsStale = true;
    /// Set whenever `_world` is worked out again.
    mutable bool _inverseIsStale = true;
    mutable bool _layoutIsQueued = false;
};

}  // namespace jigsaw::inline engine
