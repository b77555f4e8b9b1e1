// Entities that mirror a rectangle of the scene. Systems read its geometry from the components and change it
// through the requests. A request for an entity or a view that is gone is dropped. See docs/input.md.
#pragma once

#include <optional>

#include "ecs/transformable/view_transformable.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline app {
class IViewCamera;
}

namespace jigsaw::inline ecs {

struct MarkerTransformable {};

struct ComponentViewTransformable {
    Handle<IViewTransformable> ViewTransformable;
};

/// Unlike the components below it is never stale. The helpers throw once the rectangle is destroyed.
struct ComponentRectNode {
    Handle<RectTransform> rectNode;

    Rect LocalRect() const;
    Rect WorldRect() const;

    Vector2 TransformDirection(Vector2 local) const { return rectNode->TransformDirection(local); }
    Vector2 TransformVector(Vector2 local) const { return rectNode->TransformVector(local); }
    Vector2 TransformPoint(Vector2 local) const { return rectNode->TransformPoint(local); }
    Vector2 InverseTransformDirection(Vector2 world) const {
        return rectNode->InverseTransformDirection(world);
    }
    Vector2 InverseTransformVector(Vector2 world) const { return rectNode->InverseTransformVector(world); }
    Vector2 InverseTransformPoint(Vector2 world) const { return rectNode->InverseTransformPoint(world); }

    bool ContainsScreenPoint(Vector2 screenPoint, const IViewCamera& viewCamera) const;
    void SetPivot(Vector2 pivot) const { rectNode->SetPivot(pivot); }
};

struct ComponentPositionWorld {
    Vector2 positionWorld;
};

/// Local Euler angles in degrees, as last applied: a turn may end at 370 or -10.
struct ComponentRotation {
    Vector3 rotation;
};

/// As last requested or rebuilt.
struct ComponentSiblingIndex {
    int siblingIndex = 0;
};

/// The size delta.
struct ComponentSizeLocal {
    Vector2 sizeLocal;
};

struct ComponentScaleLocal {
    float scaleLocal = 1;
};

struct ComponentObjectActive {};

/// `ComponentObjectActive` came or went.
struct SignalChangeObjectActive {
    bool initial = false;  ///< At the entity's creation.
};

struct SignalChangedPositionWorld {};
struct SignalChangedRotation {};

/// Also shows the view.
struct RequestCreateTransformable {
    RequestCreateTransformable(EcsEntity entity, IViewTransformable& view)
        : Entity(std::move(entity)), ViewTransformable(&view) {}
    RequestCreateTransformable(EcsEntity entity, RectTransform& rectNode)
        : RequestCreateTransformable(std::move(entity), ViewTransformableRect::Of(rectNode)) {}

    EcsEntity Entity;
    Handle<IViewTransformable> ViewTransformable;
};

/// Reads the position, the sibling index and the size from the view again.
struct RequestRebuildTransformable {
    EcsEntity Entity;
};

/// One is served in each update, so two cover two frames.
struct RequestRebuildAllTransformables {};

struct RequestUpdateViewActive {
    EcsEntity Entity;
    bool Value = false;
    bool Initial = false;
};

/// The view stays where it is on the screen. No component is refreshed.
struct RequestUpdateParent {
    EcsEntity Entity;
    Handle<RectTransform> Value;
};

struct RequestUpdateSiblingIndex {
    EcsEntity Entity;
    int Value = 0;
};

struct RequestUpdateSizeLocal {
    EcsEntity Entity;
    Vector2 SizeLocal;
};

struct RequestUpdatePositionWorld {
    EcsEntity Entity;
    Vector2 Value;
};

struct RequestUpdatePivot {
    EcsEntity Entity;
    Vector2 Pivot;
};

struct RequestUpdateRotation {
    EcsEntity Entity;
    Vector3 Value;
};

struct RequestUpdateScale {
    EcsEntity Entity;
    float Value = 1;
};

/// These take the geometry at once, and request `active` if it is given. A dead entity is passed over.
struct ExtensionsTransformable {
    static EcsEntity CreateEntityTransformable(EcsWorld& world, RectTransform& rectNode,
                                               std::optional<bool> active = {});
    static void SetEntityTransformable(EcsWorld& world, const EcsEntity& entity, IViewTransformable& view,
                                       std::optional<bool> active = {});
    static void SetEntityTransformable(EcsWorld& world, const EcsEntity& entity, RectTransform& rectNode,
                                       bool active);
};

// Null when the entity is dead or no transformable, or its view is destroyed.
IViewTransformable* ViewOf(const EcsEntity& entity);
RectTransform* RectNodeOf(const EcsEntity& entity);

struct InstallerSystemsCreationTransformable : FeatureInstaller<InstallerSystemsCreationTransformable> {
    void InstallBindings(Container& container);
};

/// Serves the update requests above and the animations of animation.hpp.
struct InstallerSystemsTransformable : FeatureInstaller<InstallerSystemsTransformable> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
