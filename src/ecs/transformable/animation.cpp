/*
 * Moves, turns and scales entities over time by publishing one value per step, which the update
 * systems then write to the views. A request goes through Start, which records where the animation
 * begins and ends, and then through Advance, which moves the clock on, has Step publish the
 * interpolated value and removes the component after the last one. Animations already running go
 * through Advance on every update.
 */
#include "ecs/transformable/animation.hpp"

#include "ecs/transformable/euler_angles.hpp"
#include "ecs/transformable/transformable.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline ecs {
namespace {

// Floats between 512 and 1024 lie about 0.00006 apart, more than this, so rounding can leave a
// position outside the tolerance at the very end. Step therefore also ends a move at progress 1.
constexpr double Tolerance = 0.00001;

bool IsNear(float value, float target) {
    return std::abs(static_cast<double>(value) - target) <= Tolerance;
}

void Start(const RequestAnimatePositionWorld& request) {
    const EcsEntity& entity = request.Entity;
    const auto* running = entity.TryGet<ComponentAnimationPosition>();
    if (running && running->positionWorldTo == request.PositionWorldTo) return;
    entity.Set(
        ComponentAnimationPosition{.positionWorldTo = request.PositionWorldTo,
                                   .positionWorldFrom = entity.Get<ComponentPositionWorld>().positionWorld,
                                   .duration = request.Duration,
                                   .providerPosition = request.ProviderPosition});
}

void Start(const RequestAnimateRotation& request) {
    const EcsEntity& entity = request.Entity;
    const Vector3 current = entity.Get<ComponentRotation>().rotation;
    Vector3 from;
    Vector3 to;
    for (int axis = 0; axis < 3; ++axis) {
        from[axis] = Repeat(current[axis], 360);
        to[axis] = Repeat(request.Value[axis], 360);
        // From 350 to 10 the difference is -340, so the target becomes 370 and the turn covers 20
        // degrees instead of 340. Published angles may thus pass 360; the next Start wraps them
        // again.
        if (std::abs(to[axis] - from[axis]) > 180) to[axis] -= 360 * Sign(to[axis] - from[axis]);
    }

    const auto* running = entity.TryGet<ComponentAnimationRotation>();
    if (running && running->rotationTo == to) return;
    entity.Set(
        ComponentAnimationRotation{.rotationTo = to, .rotationFrom = from, .duration = request.Duration});
}

void Start(const RequestAnimateScale& request) {
    const EcsEntity& entity = request.Entity;
    const float current = ViewOf(entity)->ScaleLocal().x;
    const auto* running = entity.TryGet<ComponentAnimationScale>();
    // While a scaling runs, its target counts and not the scale reached, so a request for the
    // scale of the moment stops it there.
    if (request.Value == (running ? running->scaleTo : current)) return;
    entity.Set(ComponentAnimationScale{.scaleTo = request.Value,
                                       .scaleFrom = current,
                                       .duration = request.Duration,
                                       .immediately = request.Immediately});
}

// Each publishes the value at `progress`, and tells whether that was the last.

bool Step(EcsWorld& world, const EcsEntity& entity, const ComponentAnimationPosition& move, float progress) {
    const Vector2 to = move.positionWorldTo;
    Vector2 value = Lerp(move.positionWorldFrom, to, progress);
    // Nearness is judged on the straight line, before a path bends it. If start and target
    // coincide, the first step is the last and the path is not asked.
    const bool isLast = progress == 1 || (IsNear(value.x, to.x) && IsNear(value.y, to.y));
    // The last step is the straight line's end, whatever the path.
    if (!isLast && move.providerPosition && value != to)
        value = move.providerPosition->GetValue(progress, move.positionWorldFrom, to);
    world.Publish(RequestUpdatePositionWorld{entity, value});
    return isLast;
}

bool Step(EcsWorld& world, const EcsEntity& entity, const ComponentAnimationRotation& turn, float progress) {
    Vector3 value;
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = Lerp(turn.rotationFrom[axis], turn.rotationTo[axis], progress);
    world.Publish(RequestUpdateRotation{entity, value});
    return progress == 1 || ExtensionsRotation::EqualsWithTolerance(value, turn.rotationTo, Tolerance);
}

bool Step(EcsWorld& world, const EcsEntity& entity, const ComponentAnimationScale& scaling, float progress) {
    if (scaling.immediately) {
        world.Publish(RequestUpdateScale{entity, scaling.scaleTo});
        return true;
    }
    const float value = Lerp(scaling.scaleFrom, scaling.scaleTo, progress);
    world.Publish(RequestUpdateScale{entity, value});
    return IsNear(value, scaling.scaleTo);
}

}  // namespace

float AdvanceProgress(float& timeElapsedSec, float duration, float deltaTime) {
    // The negated test lets a NaN duration arrive at once too, and keeps zero out of the division
    // below.
    if (!(duration > 0)) return 1;
    // With 0.4 s elapsed, a frame of 0.2 s and a duration of 0.5 s, the sum is cut to 0.5 s, so
    // the quotient is exactly 1.
    timeElapsedSec = Clamp(timeElapsedSec + deltaTime, 0, duration);
    return timeElapsedSec / duration;
}

template <class Request, class Animation>
SystemAnimate<Request, Animation>::SystemAnimate(EcsWorld& world)
    : _world(world), _animating(world.Filter().With<MarkerTransformable, Animation>()) {}

template <class Request, class Animation>
void SystemAnimate<Request, Animation>::OnUpdate(float deltaTime) {
    for (const Request& request : _world.Consume<Request>()) {
        // Start for a scale uses the view unchecked and relies on this test.
        if (!ViewOf(request.Entity)) continue;
        Start(request);
        Advance(request.Entity, deltaTime);
    }
    for (const EcsEntity entity : _animating) Advance(entity, deltaTime);
}

template <class Request, class Animation>
void SystemAnimate<Request, Animation>::Advance(const EcsEntity& entity, float deltaTime) {
    Animation* animation = entity.TryGet<Animation>();
    // Start may have declined the request, as for a scale already reached, and left no animation.
    if (!animation) return;
    const float progress = AdvanceProgress(animation->timeElapsedSec, animation->duration, deltaTime);
    // Step holds a reference to the component, so the removal waits until it has returned.
    if (Step(_world, entity, *animation, progress)) entity.Remove<Animation>();
}

// A further kind of animation needs its own Start and Step above, and a line here to match its
// extern declaration in the header.
template class SystemAnimate<RequestAnimatePositionWorld, ComponentAnimationPosition>;
template class SystemAnimate<RequestAnimateRotation, ComponentAnimationRotation>;
template class SystemAnimate<RequestAnimateScale, ComponentAnimationScale>;

}  // namespace jigsaw::inline ecs
