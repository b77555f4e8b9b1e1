#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline ecs {

/// What a transformable entity drives. It lives in the scene, so entities hold it by a `Handle`.
class IViewTransformable {
public:
    virtual ~IViewTransformable() = default;

    /// The object's own switch, whatever its parents'.
    virtual bool Active() const = 0;
    virtual Vector2 PositionWorld() const = 0;
    virtual RectTransform& RectNode() const = 0;
    virtual Vector2 ScaleLocal() const = 0;
    /// The resolved size, which under stretched anchors is not what `SetSizeLocal` was given.
    virtual Vector2 SizeLocal() const = 0;
    virtual SceneObject& HostObject() const = 0;

    virtual void SetActive(bool value) = 0;
    virtual void SetSizeLocal(Vector2 sizeDelta) = 0;
    virtual void SetScaleLocal(Vector2 localScale) = 0;
    virtual void SetPosition(Vector2 positionWorld) = 0;
    virtual void SetSiblingIndex(int value) = 0;
    virtual void SetPositionLocal(Vector2 localPosition) = 0;
    /// Local Euler angles in degrees. The desktop's views are flat, so only the turn about z shows.
    virtual void SetRotationLocal(Vector3 euler) = 0;
};

/// The view of its object's plain rectangle. A view with more to it derives from this.
class ViewTransformableRect : public Component, public IViewTransformable {
public:
    /// The view on that rectangle's object, which gets one if it has none.
    static ViewTransformableRect& Of(RectTransform& rectNode);

    bool Active() const override;
    Vector2 PositionWorld() const override;
    RectTransform& RectNode() const override { return Transform(); }
    Vector2 ScaleLocal() const override;
    Vector2 SizeLocal() const override;
    SceneObject& HostObject() const override { return Object(); }

    void SetActive(bool value) override;
    void SetSizeLocal(Vector2 sizeDelta) override;
    void SetScaleLocal(Vector2 localScale) override;
    void SetPosition(Vector2 positionWorld) override;
    void SetSiblingIndex(int value) override;
    void SetPositionLocal(Vector2 localPosition) override;
    void SetRotationLocal(Vector3 euler) override;
};

}  // namespace jigsaw::inline ecs
