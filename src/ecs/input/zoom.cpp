/*
 * Scales a target's zoom node about a chosen point, driven by a two-finger spread, by requests
 * from code or by the mouse wheel. The driving systems share one path: SetZoomStart records the
 * scale and the unscaled area, SetZoomHeld stores a new scale and publishes
 * RequestPositionZoomContent, and SetZoomEnd reports the change. SystemZoomContent, bound after
 * them, brings that request to the nodes and shifts the content back over its border. A requested
 * glide and a wheel burst replace one another, and both give way while an input target is in
 * process.
 */
#include "ecs/input/zoom.hpp"

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/gestures.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ecs {
namespace {

/// The world rectangle that it would have at a scale of 1.
Rect UnscaledWorldRect(const RectTransform& rect) {
    // Its own scale is left out by moving the local rectangle by the position alone: -50 to 50 at
    // position 10 gives -40 to 60, even at a scale of 2. The parents' transforms still count, and
    // without a parent local space is taken as world space.
    const Rect inParent = rect.LocalRect().Moved(rect.LocalPosition());
    return rect.Parent() ? rect.Parent()->LocalToWorld().TransformBounds(inParent) : inParent;
}

/// Leaves the unscaled rectangle where it is, whatever its anchors.
void MovePivot(RectTransform& rect, Vector2 pivot) {
    // The shift must be computed before SetPivot, or the difference would be zero. For a width
    // delta of 200, moving the pivot from 0.5 to 0.75 moves the anchored position by 50.
    const Vector2 shift = (pivot - rect.Pivot()) * rect.SizeDelta();
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}

// Expresses a world point as a share of the area recorded by SetZoomStart. With a minimum of (-4,
// -3) and a size of (8, 6), the point (2, 0) becomes (0.75, 0.5). An empty or missing area gives
// the center and avoids a division by zero. The result is not clamped, so a point outside the area
// gives a pivot outside 0 to 1.
Vector2 PivotAt(const EcsEntity& target, Vector2 positionWorld) {
    const Rect area = target.GetOrDefault<ComponentZoomContentInitial>().contentInitial;
    return area.IsEmpty() ? ExtensionsRectLayout::Center : (positionWorld - area.Min()) / area.Size();
}

// Requires ComponentZoomScale, which SetEntityZoomTarget sets along with MarkerInputTargetZoom;
// the two must stay together.
float ScaleOf(const EcsEntity& target) {
    return target.Get<ComponentZoomScale>().zoomScale;
}

float Limit(const EcsEntity& target, float scale) {
    return target.Get<MarkerInputTargetZoom>().ConfigInputZoom.Limit(scale);
}

EcsFilter ActiveZoomTargets(EcsWorld& world) {
    return world.Filter().With<MarkerInputTargetZoom, ComponentInputTargetActive>();
}

// Covers input targets of any kind, so a press on one without zoom also holds back the wheel and
// requested zooms.
EcsFilter TargetsInProcess(EcsWorld& world) {
    return world.Filter().With<MarkerInputTarget, ComponentInputProcessing>();
}

class SystemZoomOnSpread final : public IEcsSystem {
public:
    explicit SystemZoomOnSpread(EcsWorld& world)
        : _starting(ActiveZoomTargets(world).With<SignalGestureSpreadStart>()),
          _held(ActiveZoomTargets(world)
                    .With<SignalGestureSpreadHeld, ComponentSpreadHeld, ComponentZoomSpread>()),
          _ending(world.Filter().With<MarkerInputTargetZoom, SignalGestureSpreadEnd>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _starting) {
            // The scale at this moment becomes the base of the whole spread, also when a glide was
            // still on its way to another scale.
            ExtensionsGestures::SetZoomStart(target);
            target.Set(ComponentZoomSpread{ScaleOf(target)});
        }
        for (const EcsEntity target : _held) {
            const FingerPair& spread = target.Get<ComponentSpreadHeld>();
            const bool fingersMeet =
                Approximately(spread.initialDistance, 0) || Approximately(spread.distanceWorld, 0);
            // The scale is derived from the start each time and not from the previous frame, so
            // errors do not add up: from 1.5, fingers going from 2 to 3 apart ask for 2.25 before
            // the limit. If the fingers meet, a factor of 1 avoids dividing by zero or scaling to
            // nothing.
            const float factor = fingersMeet ? 1 : spread.distanceWorld / spread.initialDistance;
            const float scale = Limit(target, target.Get<ComponentZoomSpread>().zoomOnSpreadStart * factor);
            // The pivot follows the midpoint of the fingers from frame to frame. SystemZoomContent
            // keeps the content in place while the pivot moves, so this causes no jump.
            ExtensionsGestures::SetZoomHeld(
                target, scale, PivotAt(target, (spread.positionWorldA + spread.positionWorldB) / 2));
        }
        for (const EcsEntity target : _ending) {
            ExtensionsGestures::SetZoomEnd(target);
            target.Remove<ComponentZoomSpread>();
        }
    }

private:
    EcsFilter _starting;
    EcsFilter _held;
    EcsFilter _ending;
};

class SystemZoomOnRequest final : public IEcsSystem {
public:
    explicit SystemZoomOnRequest(EcsWorld& world)
        : _world(world),
          _inProcess(TargetsInProcess(world)),
          _animating(ActiveZoomTargets(world).With<ComponentAnimationZoom>()) {}

    void OnUpdate(float deltaTime) override {
        // While a target is in process, requests are not consumed and running glides stand still.
        if (!_inProcess.IsEmpty()) return;

        for (const auto& [target, scale] : _world.Consume<RequestZoomScale>()) {
            if (!target.Has<MarkerInputTargetZoom>()) continue;
            ExtensionsGestures::SetZoomStart(target);
            // A wheel burst left in place would go on pulling the scale towards its own goal,
            // against this glide.
            target.Remove<ComponentZoomWheel>();
            target.Set(ComponentAnimationZoom{.scaleTo = Limit(target, scale)});
        }
        for (const EcsEntity target : _animating) {
            const auto& [scaleTo, timeElapsedSec] = target.Get<ComponentAnimationZoom>();
            const float step = GlideStep(ScaleOf(target), scaleTo, timeElapsedSec, deltaTime);
            ExtensionsGestures::SetZoomHeld(target, ScaleOf(target) + step, ExtensionsRectLayout::Center);
            // The last small step has been applied by now. A request for the current scale has a
            // step of zero, so it passes through start, held and end without a visible change.
            if (std::abs(step) > Tolerance) continue;
            target.Remove<ComponentAnimationZoom>();
            ExtensionsGestures::SetZoomEnd(target);
        }
    }

    /// The glide of a requested zoom, and of the wheel's: each frame covers a share of what remains, so it
    /// starts fast and eases in.
    static float GlideStep(float scale, float scaleTo, float timeElapsedSec, float deltaTime) {
        // With no elapsed time and a frame of 0.02 s the share is 0.2: from 1 towards 2 the scale
        // goes to 1.2, then to 1.36. The clamp caps the share at 1, so a long frame lands on the
        // goal and does not overshoot it.
        return (scaleTo - scale) * std::clamp(timeElapsedSec + deltaTime, 0.0f, DurationSec) / DurationSec;
    }

private:
    static constexpr float Tolerance = 0.00001f;
    static constexpr float DurationSec = 0.1f;

    EcsWorld& _world;
    EcsFilter _inProcess;
    EcsFilter _animating;
};

/// The mouse's pinch: the wheel zooms about the pointer.
class SystemZoomOnWheel final : public IEcsSystem {
public:
    SystemZoomOnWheel(EcsWorld& world, IViewCamera& viewCamera)
        : _viewCamera(viewCamera),
          _inProcess(TargetsInProcess(world)),
          _targets(world.Filter().With<MarkerInputTargetZoom, ComponentInputTargetViewport>()) {}

    void OnUpdate(float deltaTime) override {
        for (const EcsEntity target : _targets) {
            const bool isFree = _inProcess.IsEmpty() && target.Has<ComponentInputTargetActive>();
            if (isFree && Input::WheelDelta().y != 0) Turn(target, Input::WheelDelta().y);

            // Looked up after Turn, so a burst that has just begun takes its first step in this
            // update.
            auto* burst = target.TryGet<ComponentZoomWheel>();
            // A burst ends either when the target is no longer free, leaving the scale where it
            // stands, or when Glide reports that the pause after the last turn is over.
            if (!burst || (isFree && Glide(target, *burst, deltaTime))) continue;
            target.Remove<ComponentZoomWheel>();
            ExtensionsGestures::SetZoomEnd(target);
        }
    }

private:
    static constexpr float FactorPerNotch = 1.2f;
    static constexpr float PauseThatEndsBurstSec = 0.3f;
    static constexpr float NearEnough = 0.001f;

    void Turn(const EcsEntity& target, float notches) const {
        const Vector2 pointer = _viewCamera.ScreenToWorldPoint(Input::MousePosition());
        const RectTransform* viewport = RectNodeOf(target.Get<ComponentInputTargetViewport>().EntityViewport);
        if (!viewport || !viewport->ContainsWorldPoint(pointer)) return;

        const auto* burst = target.TryGet<ComponentZoomWheel>();
        // Further notches build on the burst's goal and not on the scale reached so far, so quick
        // turns are not lost: two notches from 1 aim at 1.2 and then 1.44. Negative notches divide
        // by the same factor.
        const float from = burst ? burst->scaleTo : ScaleOf(target);
        const float to = Limit(target, from * std::pow(FactorPerNotch, notches));
        if (!burst) {
            // At the limit a new turn changes nothing, so no zoom starts and no signals are
            // raised.
            if (to == from) return;
            target.Remove<ComponentAnimationZoom>();
            ExtensionsGestures::SetZoomStart(target);
        }
        // PivotAt has to follow SetZoomStart, which records the area that it measures against.
        // Replacing the component also restarts the pause for a burst under way.
        target.Set(ComponentZoomWheel{.scaleTo = to, .pivot = PivotAt(target, pointer)});
    }

    /// Tells whether the burst goes on.
    static bool Glide(const EcsEntity& target, ComponentZoomWheel& burst, float deltaTime) {
        burst.secondsSinceTurn += deltaTime;
        const float scale = ScaleOf(target);
        // The exact comparison works because the last step below assigns the goal itself. The
        // burst then stays open until 0.3 s after the last turn, so that notches in quick
        // succession share one start and one end.
        if (scale == burst.scaleTo) return burst.secondsSinceTurn < PauseThatEndsBurstSec;

        // Covering a share of the remainder only creeps towards the goal, so a rest below 0.001 is
        // closed in one step.
        const bool isNear = std::abs(burst.scaleTo - scale) < NearEnough;
        ExtensionsGestures::SetZoomHeld(
            target,
            isNear ? burst.scaleTo
                   : scale + SystemZoomOnRequest::GlideStep(scale, burst.scaleTo, 0, deltaTime),
            burst.pivot);
        return true;
    }

    IViewCamera& _viewCamera;
    EcsFilter _inProcess;
    EcsFilter _targets;
};

// Writes to the nodes directly, whereas the swipe asks for its move through a request. It runs
// after the systems that publish, so a new scale shows in the same update.
class SystemZoomContent final : public IEcsSystem {
public:
    explicit SystemZoomContent(EcsWorld& world)
        : _world(world), _targets(world.Filter().With<MarkerInputTargetZoom>()) {}

    void OnUpdate(float) override {
        for (const auto& [target, pivot] : _world.Consume<RequestPositionZoomContent>()) {
            const auto [zoom, content] = NodesOf(target);
            if (!zoom || !content) continue;

            // Moving the pivot of a scaled rectangle shifts its children, which must not show.
            const Vector2 position = content->WorldPosition();
            MovePivot(*zoom, pivot);
            content->SetWorldPosition(position);

            // The pivot now lies at the point chosen for the zoom, so scaling leaves that point
            // where it is and moves the rest around it.
            zoom->SetLocalScale(ScaleOf(target));
            // The border is checked after scaling, since zooming out shrinks the content and may
            // uncover an edge that was covered before.
            content->SetWorldPosition(
                content->WorldPosition() +
                CorrectionToBorder(target, ExtensionsRectLayout::GetWorldRect(*content)));
            _world.Publish<RequestRebuildAllTransformables>();
        }
    }

    // Undoes what zooming and panning left on the nodes. The content's position is set last,
    // because changing the pivot and the scale of the zoom node can move its children.
    void Dispose() override {
        for (const EcsEntity target : _targets) {
            const auto [zoom, content] = NodesOf(target);
            if (!zoom || !content) continue;
            MovePivot(*zoom, ExtensionsRectLayout::Center);
            zoom->SetLocalScale(1);
            content->SetWorldPosition({});
        }
    }

private:
    // An entity without the marker yields two null nodes, so a request that names one is skipped
    // by the callers' check.
    static std::pair<RectTransform*, RectTransform*> NodesOf(const EcsEntity& target) {
        const auto marker = target.GetOrDefault<MarkerInputTargetZoom>();
        return {RectNodeOf(marker.EntityZoom), RectNodeOf(marker.EntityContent)};
    }

    EcsWorld& _world;
    EcsFilter _targets;
};

}  // namespace

void ConfigInputZoom::Describe(Fields<ConfigInputZoom>& fields) {
    fields("zoomActive", &ConfigInputZoom::zoomActive);
    fields("zoomMin", &ConfigInputZoom::zoomMin);
    fields("zoomMax", &ConfigInputZoom::zoomMax);
    fields("zoomInitial", &ConfigInputZoom::zoomInitial);
}

void ConfigInputZoomTarget::Describe(Fields<ConfigInputZoomTarget>& fields) {
    fields("layerInput", &ConfigInputZoomTarget::layerInput);
    fields("rectNodeViewport", &ConfigInputZoomTarget::rectNodeViewport);
    fields("rectNodeZoom", &ConfigInputZoomTarget::rectNodeZoom);
    fields("rectNodeContent", &ConfigInputZoomTarget::rectNodeContent);
    fields("rectNodeContentBorder", &ConfigInputZoomTarget::rectNodeContentBorder);
}

// Here rectNodeContentBorder must not be null, while CreateEntityZoomTarget does not read it. The
// border component then limits both the swipe and the zoom.
EcsEntity ExtensionsGestures::CreateEntityZoomAndSwipeTarget(
    EcsWorld& world, const ConfigInputZoomTarget& configInputZoomTarget,
    const ConfigInputZoom& configInputZoom) {
    const EcsEntity entity = CreateEntityZoomTarget(world, configInputZoomTarget, configInputZoom);
    entity.Set<MarkerInputTargetGestureSwipe>();
    entity.Set(ComponentGestureContentBorder{ExtensionsTransformable::CreateEntityTransformable(
        world, *configInputZoomTarget.rectNodeContentBorder, true)});
    return entity;
}

// The zoom, viewport and content nodes are dereferenced and must be present. The entity becomes an
// input target first, which gives it the viewport and the active state that the zoom systems look
// for.
EcsEntity ExtensionsGestures::CreateEntityZoomTarget(EcsWorld& world,
                                                     const ConfigInputZoomTarget& configInputZoomTarget,
                                                     const ConfigInputZoom& configInputZoom) {
    const EcsEntity entity = world.CreateEntity();
    const EcsEntity zoom =
        ExtensionsTransformable::CreateEntityTransformable(world, *configInputZoomTarget.rectNodeZoom, true);
    const EcsEntity viewport = ExtensionsTransformable::CreateEntityTransformable(
        world, *configInputZoomTarget.rectNodeViewport, true);
    const EcsEntity content = ExtensionsTransformable::CreateEntityTransformable(
        world, *configInputZoomTarget.rectNodeContent, true);
    ExtensionsInput::SetEntityInputTarget(entity, configInputZoomTarget.layerInput, viewport, content);
    SetEntityZoomTarget(entity, zoom, content, configInputZoom);
    return entity;
}

// The gesture marker is part of a zoom target because spreads arise only on targets that carry it.
// The initial scale is merely recorded here; the node takes it on when a
// RequestPositionZoomContent is next handled.
void ExtensionsGestures::SetEntityZoomTarget(const EcsEntity& entity, const EcsEntity& entityZoom,
                                             const EcsEntity& entityContent,
                                             const ConfigInputZoom& configInputZoom) {
    entity.Set<MarkerInputTargetGesture>();
    entity.Set(ComponentZoomScale{configInputZoom.zoomInitial, configInputZoom.zoomInitial});
    entity.Set(MarkerInputTargetZoom{configInputZoom, entityZoom, entityContent});
}

// Starting during another zoom overwrites ComponentZoomHeld, so the end signal then counts from
// the later start. If the zoom node is missing, an area recorded earlier stays in use.
void ExtensionsGestures::SetZoomStart(const EcsEntity& entity) {
    entity.Set<SignalZoomStart>();
    entity.Set(ComponentZoomHeld{ScaleOf(entity)});
    if (const RectTransform* zoom = RectNodeOf(entity.Get<MarkerInputTargetZoom>().EntityZoom)) {
        entity.Set(ComponentZoomContentInitial{UnscaledWorldRect(*zoom)});
    }
}

// Changes only the stored scale; the nodes follow when SystemZoomContent consumes the request. The
// caller has to apply the limit beforehand.
void ExtensionsGestures::SetZoomHeld(const EcsEntity& entity, float scale, Vector2 zoomPivot) {
    entity.Set<SignalZoomHeld>();
    entity.Get<ComponentZoomScale>().zoomScale = scale;
    entity.World().Publish(RequestPositionZoomContent{entity, zoomPivot});
}

void ExtensionsGestures::SetZoomEnd(const EcsEntity& entity) {
    // A spread that interrupted a requested zoom has ended it already.
    const auto* held = entity.TryGet<ComponentZoomHeld>();
    if (!held) return;
    // The signal carries the difference and not the final scale: a zoom from 1.5 to 2.25 reports
    // 0.75, and zooming out gives a negative number.
    entity.Set(SignalZoomEnd{ScaleOf(entity) - held->ZoomOnStart});
    entity.Remove<ComponentZoomHeld>();
}

// The content system has to stay last, as it consumes what the three before it publish. The wheel
// follows the requests, so a turn in the same update removes a glide that has just been set up.
void BindSystemsZoom(Container& container) {
    BindSystems<SystemCleanup<SignalZoomStart>, SystemCleanup<SignalZoomHeld>, SystemCleanup<SignalZoomEnd>,
                SystemZoomOnSpread, SystemZoomOnRequest, SystemZoomOnWheel, SystemZoomContent>(container);
}

}  // namespace jigsaw::inline ecs
