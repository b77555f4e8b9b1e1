#include "ecs/input/drag.hpp"

#include "app/view/view_camera.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"

namespace jigsaw::inline ecs {
namespace {

void StartDrag(const EcsEntity& target, Vector2 position, Vector2 offset) {
    target.Set(SignalPointerDragStart{position});
    target.Set(ComponentPointerDragging{position, position, offset});
}

void MoveDrag(const EcsEntity& target, Vector2 position) {
    target.Get<ComponentPointerDragging>().positionDragScreen = position;
    target.Set(SignalPointerDragging{position});
}

void EndDrag(const EcsEntity& target, Vector2 position) {
    const Vector2 offset = target.GetOrDefault<ComponentPointerDragging>().PositionOffsetFromEntity;
    target.Remove<ComponentPointerDragging>();
    target.Set(SignalPointerDragEnd{position, offset});
}

EcsFilter ActiveTargets(EcsWorld& world) {
    return world.Filter().With<MarkerInputTarget, ComponentInputTargetActive>();
}

class SystemInputDragStart final : public IEcsSystem {
public:
    SystemInputDragStart(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _held(ActiveTargets(world)
                    .With<ComponentInputTargetActiveDrag, ComponentPointerHeld>()
                    .Without<ComponentPointerDragging>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _held) StartBeyondThreshold(target);

        for (const auto& [position, target, offset] : _world.Consume<RequestInputDragStart>()) {
            if (target) StartDrag(target, position, offset);
        }
        for (const auto& [target, from, to, duration, offset] : _world.Consume<RequestSimulateDrag>()) {
            if (!target) continue;
            target.Set(ComponentSimulateDrag{
                .positionScreenFrom = from, .positionScreenTo = to, .duration = duration});
            StartDrag(target, from, offset);
        }
    }

private:
    void StartBeyondThreshold(const EcsEntity& target) const {
        const ComponentPointerHeld& held = target.Get<ComponentPointerHeld>();
        const Vector2 travel = held.positionScreen - held.positionScreenStart;
        if (travel.SqrMagnitude() < _config.deltaInputFromStartMagnitude) return;

        // The rectangle is asked, since a parent may have carried it off since the last rebuild.
        const RectTransform* viewport = RectNodeOf(target.Get<ComponentInputTargetViewport>().EntityViewport);
        if (!viewport) return;
        const Vector2 pivot = _viewCamera.WorldToScreenPoint(viewport->WorldPosition());
        StartDrag(target, held.positionScreen, pivot - held.positionScreenStart);
    }

    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _held;
    ConfigInputDrag _config;
};

class SystemInputDragEnd final : public IEcsSystem {
public:
    explicit SystemInputDragEnd(EcsWorld& world)
        : _released(ActiveTargets(world)
                        .With<SignalPointerUp, ComponentPointerDragging>()
                        .Without<ComponentSimulateDrag>()),
          _played(world.Filter().With<MarkerInputTarget, ComponentSimulateDrag>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _released) {
            EndDrag(target, target.Get<ComponentPointerDragging>().positionDragScreen);
        }
        for (const EcsEntity target : _played) {
            const ComponentSimulateDrag& played = target.Get<ComponentSimulateDrag>();
            if (played.progress < 1) continue;
            EndDrag(target, played.positionScreenTo);
            target.Remove<ComponentSimulateDrag>();
        }
    }

private:
    EcsFilter _released;
    EcsFilter _played;
};

class SystemInputDragging final : public IEcsSystem {
public:
    explicit SystemInputDragging(EcsWorld& world)
        : _held(ActiveTargets(world).With<ComponentPointerHeld, ComponentPointerDragging>()),
          _played(world.Filter().With<MarkerInputTarget, ComponentPointerDragging, ComponentSimulateDrag>()) {
    }

    void OnUpdate(float deltaTime) override {
        for (const EcsEntity target : _held) {
            const ComponentPointerHeld& held = target.Get<ComponentPointerHeld>();
            if (held.deltaPositionScreen != Vector2::Zero) MoveDrag(target, held.positionScreen);
        }
        for (const EcsEntity target : _played) {
            auto& [from, to, timeElapsedSec, duration, progress] = target.Get<ComponentSimulateDrag>();
            progress = AdvanceProgress(timeElapsedSec, duration, deltaTime);
            MoveDrag(target, progress == 1 ? to : Lerp(from, to, progress));
        }
    }

private:
    EcsFilter _held;
    EcsFilter _played;
};

}  // namespace

void BindSystemsDrag(Container& container) {
    BindSystems<SystemCleanup<SignalPointerDragStart>, SystemInputDragStart>(container);
    BindSystems<SystemCleanup<SignalPointerDragEnd>, SystemInputDragEnd>(container);
    BindSystems<SystemCleanup<SignalPointerDragging>, SystemInputDragging>(container);
}

}  // namespace jigsaw::inline ecs
