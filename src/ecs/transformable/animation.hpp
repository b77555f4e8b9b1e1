// Timed, linear moves, turns and scalings of transformables. An entity has the component for exactly as long
// as its animation runs. A request for the running target changes nothing, and one for another starts anew.
// A duration of 0 or less arrives in the first step.
#pragma once

#include <memory>
#include <utility>

#include "app/view/provider_position_animation.hpp"
#include "engine/entity/filter.hpp"
#include "engine/entity/system.hpp"

namespace jigsaw::inline ecs {

struct RequestAnimatePositionWorld {
    EcsEntity Entity;
    Vector2 PositionWorldTo;
    float Duration = 0;
    std::shared_ptr<const IProviderPositionAnimation> ProviderPosition;  ///< None for a straight line.
};

/// Turns each axis the shorter way.
struct RequestAnimateRotation {
    EcsEntity Entity;
    Vector3 Value;
    float Duration = 0;
};

struct RequestAnimateScale {
    RequestAnimateScale() = default;
    /// The duration comes before the switch that skips it.
    RequestAnimateScale(EcsEntity entity, float value, float duration, bool immediately = false)
        : Entity(std::move(entity)), Value(value), Immediately(immediately), Duration(duration) {}

    EcsEntity Entity;
    float Value = 1;
    bool Immediately = false;
    float Duration = 0;
};

struct ComponentAnimationPosition {
    Vector2 positionWorldTo;
    float timeElapsedSec = 0;
    Vector2 positionWorldFrom;
    float duration = 0;
    std::shared_ptr<const IProviderPositionAnimation> providerPosition;
};

struct ComponentAnimationRotation {
    Vector3 rotationTo;
    float timeElapsedSec = 0;
    Vector3 rotationFrom;
    float duration = 0;
};

struct ComponentAnimationScale {
    float scaleTo = 1;
    float timeElapsedSec = 0;
    float scaleFrom = 1;
    float duration = 0;
    bool immediately = false;
};

/// Adds the frame's time to `timeElapsedSec` and gives the progress, which ends at exactly 1.
float AdvanceProgress(float& timeElapsedSec, float duration, float deltaTime);

/// A request is followed by a step at once, so an entity that was animating already takes two in that frame.
template <class Request, class Animation>
class SystemAnimate final : public IEcsSystem {
public:
    explicit SystemAnimate(EcsWorld& world);

    void OnUpdate(float deltaTime) override;

private:
    void Advance(const EcsEntity& entity, float deltaTime);

    EcsWorld& _world;
    EcsFilter _animating;
};

using SystemAnimatePosition = SystemAnimate<RequestAnimatePositionWorld, ComponentAnimationPosition>;
using SystemAnimateRotation = SystemAnimate<RequestAnimateRotation, ComponentAnimationRotation>;
using SystemAnimateScale = SystemAnimate<RequestAnimateScale, ComponentAnimationScale>;

extern template class SystemAnimate<RequestAnimatePositionWorld, ComponentAnimationPosition>;
extern template class SystemAnimate<RequestAnimateRotation, ComponentAnimationRotation>;
extern template class SystemAnimate<RequestAnimateScale, ComponentAnimationScale>;

}  // namespace jigsaw::inline ecs
