/*
 * Keeps entities and the views they stand for in step, in both directions. SetEntityTransformable
 * ties an entity to a view and reads the node's state into components, and Rebuild rereads
 * position, size and sibling index on request. The other way, a published request is consumed by
 * its SystemUpdate, whose Apply overload writes to the view and, for most kinds, to the matching
 * component. The InstallBindings methods fix the order in which these systems and the animations
 * run within a frame.
 */
#include "ecs/transformable/transformable.hpp"

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ecs {
namespace {

/// Trying the known index first keeps a rebuild of hundreds of siblings linear.
int FindSiblingIndex(const SceneObject& object, int known) {
    const SceneObject* parent = object.Parent();
    // The range is tested before Child is called, so a stale index, say 7 under a parent with 5
    // children, falls back to SiblingIndex().
    const bool holds =
        parent && known >= 0 && known < parent->ChildCount() && &parent->Child(known) == &object;
    return holds ? known : object.SiblingIndex();
}

void Rebuild(const EcsEntity& entity) {
    const RectTransform* rect = RectNodeOf(entity);
    if (!rect) return;
    // Rotation and scale are not reread here, and no SignalChangedPositionWorld is raised.
    entity.Set(ComponentPositionWorld{rect->WorldPosition()});
    entity.Set(ComponentSizeLocal{rect->SizeDelta()});
    // Changed in place, because the old value serves as the first guess.
    int& siblingIndex = entity.GetOrAdd<ComponentSiblingIndex>().siblingIndex;
    siblingIndex = FindSiblingIndex(rect->Object(), siblingIndex);
}

class SystemCreateTransformables final : public IEcsSystem {
public:
    explicit SystemCreateTransformables(EcsWorld& world) : _world(world) {}

    // Requests that are already waiting on awake are served then, ahead of the first update.
    void OnAwake() override { OnUpdate(0); }

    void OnUpdate(float) override {
        for (const auto& [entity, view] : _world.Consume<RequestCreateTransformable>()) {
            if (view) ExtensionsTransformable::SetEntityTransformable(_world, entity, *view, true);
        }
    }

private:
    EcsWorld& _world;
};

/// Reads views anew; it runs while play is held too, as the layout that moved them does.
class SystemRebuildTransformables final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemRebuildTransformables(EcsWorld& world)
        : _world(world), _transformables(world.Filter().With<MarkerTransformable>()) {}

    void OnUpdate(float) override {
        for (const auto& [entity] : _world.Consume<RequestRebuildTransformable>()) Rebuild(entity);
        if (!TakeOneRebuildOfAll()) return;
        for (const EcsEntity entity : _transformables) Rebuild(entity);
    }

private:
    bool TakeOneRebuildOfAll() {
        // Tests only whether there is a request: one pass rereads each transformable, so a second
        // in the same frame would find nothing new.
        auto requests = _world.Consume<RequestRebuildAllTransformables>();
        return requests.begin() != requests.end();
    }

    EcsWorld& _world;
    EcsFilter _transformables;
};

void Apply(const RequestUpdateParent& request, IViewTransformable& view) {
    // A null parent leaves the object where it is in the hierarchy. Otherwise it keeps its place
    // in the world under the new parent.
    if (request.Value) view.HostObject().SetParent(&request.Value->Object(), Keep::World);
}

void Apply(const RequestUpdateSizeLocal& request, IViewTransformable& view) {
    view.SetSizeLocal(request.SizeLocal);
    request.Entity.Set(ComponentSizeLocal{request.SizeLocal});
}

void Apply(const RequestUpdateScale& request, IViewTransformable& view) {
    request.Entity.Set(ComponentScaleLocal{request.Value});
    view.SetScaleLocal({request.Value, request.Value});
}

void Apply(const RequestUpdatePositionWorld& request, IViewTransformable& view) {
    view.SetPosition(request.Value);
    // The requested value is recorded without reading the view back, and the signal is raised even
    // if the position is the same as before.
    request.Entity.Set(ComponentPositionWorld{request.Value});
    request.Entity.Set<SignalChangedPositionWorld>();
}

void Apply(const RequestUpdatePivot& request, IViewTransformable& view) {
    // This goes to the node only; nothing is recorded on the entity.
    view.RectNode().SetPivot(request.Pivot);
}

void Apply(const RequestUpdateSiblingIndex& request, IViewTransformable& view) {
    view.SetSiblingIndex(request.Value);
    // This is the index asked for, not one read back. FindSiblingIndex checks it against the
    // parent before using it.
    request.Entity.Set(ComponentSiblingIndex{request.Value});
}

void Apply(const RequestUpdateViewActive& request, IViewTransformable& view) {
    view.SetActive(request.Value);
    const EcsEntity& entity = request.Entity;
    // The view is set in any case, but the signal marks a change only. A new entity created
    // inactive has no ComponentObjectActive, so a Value of false matches and no signal comes, not
    // even an initial one. Created active, it gains the component and a signal with Initial true.
    if (!entity || entity.Has<ComponentObjectActive>() == request.Value) return;
    entity.Toggle<ComponentObjectActive>(request.Value);
    entity.Set(SignalChangeObjectActive{request.Initial});
}

void Apply(const RequestUpdateRotation& request, IViewTransformable& view) {
    view.SetRotationLocal(request.Value);
    request.Entity.Set(ComponentRotation{request.Value});
    request.Entity.Set<SignalChangedRotation>();
}

/// Copies a requested value into its view. It runs while play is held too: only a layout asks for one then,
/// since whatever moves a piece over time stands still, and the pieces it laid out are drawn where it put
/// them.
template <class Request>
class SystemUpdate final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    // The queue is looked up once and kept by reference, so the world must outlive the system.
    explicit SystemUpdate(EcsWorld& world) : _requests(world.Requests<Request>()) {}

    void OnUpdate(float) override {
        for (const Request& request : _requests.Consume()) {
            // A request for an entity without a view is dropped, not kept for a later frame.
            if (IViewTransformable* view = ViewOf(request.Entity)) Apply(request, *view);
        }
    }

private:
    EcsRequest<Request>& _requests;
};

using SystemUpdateParent = SystemUpdate<RequestUpdateParent>;
using SystemUpdateSizeLocal = SystemUpdate<RequestUpdateSizeLocal>;
using SystemUpdateScale = SystemUpdate<RequestUpdateScale>;
using SystemUpdatePosition = SystemUpdate<RequestUpdatePositionWorld>;
using SystemUpdatePivot = SystemUpdate<RequestUpdatePivot>;
using SystemUpdateSiblingIndex = SystemUpdate<RequestUpdateSiblingIndex>;
using SystemUpdateViewActive = SystemUpdate<RequestUpdateViewActive>;
using SystemUpdateRotation = SystemUpdate<RequestUpdateRotation>;

}  // namespace

Rect ComponentRectNode::WorldRect() const {
    // The node must still exist when this is called, as for the two methods below.
    return ExtensionsRectLayout::GetWorldRect(*rectNode);
}

Rect ComponentRectNode::LocalRect() const {
    return ExtensionsRectLayout::GetLocalRect(*rectNode);
}

bool ComponentRectNode::ContainsScreenPoint(Vector2 screenPoint, const IViewCamera& viewCamera) const {
    return viewCamera.RectangleContainsScreenPoint(*rectNode, screenPoint);
}

EcsEntity ExtensionsTransformable::CreateEntityTransformable(EcsWorld& world, RectTransform& rectNode,
                                                             std::optional<bool> active) {
    const EcsEntity entity = world.CreateEntity();
    SetEntityTransformable(world, entity, ViewTransformableRect::Of(rectNode), active);
    return entity;
}

void ExtensionsTransformable::SetEntityTransformable(EcsWorld& world, const EcsEntity& entity,
                                                     IViewTransformable& view, std::optional<bool> active) {
    if (!entity) return;
    RectTransform& rect = view.RectNode();
    entity.Set<MarkerTransformable>();
    entity.Set(ComponentViewTransformable{&view});
    entity.Set(ComponentRectNode{&rect});
    // Only a single angle is read, the turn about z, and it is wrapped: -90 becomes 270.
    entity.Set(ComponentRotation{{0, 0, Repeat(rect.LocalRotation(), 360)}});
    // One number stands for both axes, taken from x, just as RequestUpdateScale writes one to
    // both.
    entity.Set(ComponentScaleLocal{rect.LocalScale().x});
    // This must follow the setting of ComponentRectNode, since Rebuild finds the node through it.
    Rebuild(entity);
    // Without a value for `active` nothing is published, and the view's activity stays as it is.
    // With one, the view changes only once SystemUpdateViewActive runs.
    if (active) world.Publish(RequestUpdateViewActive{.Entity = entity, .Value = *active, .Initial = true});
}

void ExtensionsTransformable::SetEntityTransformable(EcsWorld& world, const EcsEntity& entity,
                                                     RectTransform& rectNode, bool active) {
    SetEntityTransformable(world, entity, ViewTransformableRect::Of(rectNode), active);
}

IViewTransformable* ViewOf(const EcsEntity& entity) {
    const auto* component = entity.TryGet<ComponentViewTransformable>();
    // Null tells callers that there is no view to act on; the update and animation systems then
    // skip the request.
    return component ? component->ViewTransformable.Get() : nullptr;
}

RectTransform* RectNodeOf(const EcsEntity& entity) {
    const auto* component = entity.TryGet<ComponentRectNode>();
    return component ? component->rectNode.Get() : nullptr;
}

void InstallerSystemsCreationTransformable::InstallBindings(Container& container) {
    BindSystems<SystemCreateTransformables, SystemRebuildTransformables>(container);
}

// Each animation comes before its update, so that a step reaches the view in the same frame.
void InstallerSystemsTransformable::InstallBindings(Container& container) {
    BindSystems<SystemUpdateParent, SystemUpdateSizeLocal, SystemAnimateScale, SystemUpdateScale>(container);
    // The cleanup stands just before the update: it removes the last frame's signal, and the
    // update may then raise a new one, which lasts until this point in the next frame. Placed
    // after the update, it would wipe the new signal at once. The same holds for the activity and
    // rotation signals below.
    BindSystems<SystemAnimatePosition, SystemCleanup<SignalChangedPositionWorld>, SystemUpdatePosition>(
        container);
    BindSystems<SystemUpdatePivot, SystemUpdateSiblingIndex>(container);
    BindSystems<SystemCleanup<SignalChangeObjectActive>, SystemUpdateViewActive>(container);
    BindSystems<SystemAnimateRotation, SystemCleanup<SignalChangedRotation>, SystemUpdateRotation>(container);
}

}  // namespace jigsaw::inline ecs
