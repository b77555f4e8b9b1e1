/*
 * Counts timers up and turns requests into changes of their state. When a timer is full,
 * SystemTimerTick publishes a restart or a stop. In the next frame SystemTimerRestart or
 * SystemTimerStop consumes it, writes the elapsed values and publishes the on or off that
 * SystemTimerRequestActive applies before the next tick. The order in InstallBindings carries this
 * chain.
 */
#include "ecs/timers/entity_timer.hpp"

#include "ecs/world/bind_systems.hpp"

namespace jigsaw::inline ecs {
namespace {

class SystemTimerRestart final : public IEcsSystem {
public:
    explicit SystemTimerRestart(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [entity] : _world.Consume<RequestRestartTimer>()) {
            if (!entity) continue;
            ExtensionsEntityTimer::SetTimerElapsed(entity, 0, 0);
            // A restart thus also wakes a paused timer.
            _world.Publish(RequestSetActiveTimer{entity, true});
        }
    }

private:
    EcsWorld& _world;
};

class SystemTimerStop final : public IEcsSystem {
public:
    explicit SystemTimerStop(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [entity, finished] : _world.Consume<RequestStopTimer>()) {
            if (!entity) continue;
            // A finished timer of 2 s is written as 1 and 2 s, which also replaces the overshoot
            // its last tick left in the time.
            const float percentage = finished ? 1 : 0;
            ExtensionsEntityTimer::SetTimerElapsed(entity, percentage,
                                                   percentage * entity.Get<MarkerTimer>().TimeoutSec);
            _world.Publish(RequestSetActiveTimer{entity, false});
        }
    }

private:
    EcsWorld& _world;
};

class SystemTimerRequestActive final : public IEcsSystem {
public:
    explicit SystemTimerRequestActive(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [entity, active] : _world.Consume<RequestSetActiveTimer>()) {
            // The elapsed values stay, so a paused timer goes on from where it stood.
            if (entity) entity.Toggle<ComponentTimerActive>(active);
        }
    }

private:
    EcsWorld& _world;
};

class SystemTimerTick final : public IEcsSystem {
public:
    explicit SystemTimerTick(EcsWorld& world)
        : _world(world), _timersActive(world.Filter().With<MarkerTimer, ComponentTimerActive>()) {}

    void OnUpdate(float deltaTime) override {
        for (const EcsEntity entity : _timersActive) {
            const MarkerTimer timer = entity.Get<MarkerTimer>();
            // With a timeout of 2 s, 1.9 s elapsed and a frame of 0.2 s, this gives 0.95 + 0.1 =
            // 1.05. The timer finishes, with the share written as 1 but the time as 2.1 s.
            const float percentage = timer.ElapsedPercentage + deltaTime / timer.TimeoutSec;
            entity.Set<SignalTimerTick>();
            // Finish changes no elapsed value, so the full share written below stands until the
            // next frame's restart or stop.
            if (percentage >= 1) Finish(entity, timer.Loop);
            ExtensionsEntityTimer::SetTimerElapsed(entity, std::min(percentage, 1.f),
                                                   timer.ElapsedTimeSec + deltaTime);
        }
    }

private:
    void Finish(const EcsEntity& entity, bool loop) {
        entity.Set<SignalTimerFinished>();
        if (loop) {
            _world.Publish(RequestRestartTimer{entity});
        } else {
            _world.Publish(RequestStopTimer{entity, true});
        }
    }

    EcsWorld& _world;
    EcsFilter _timersActive;
};

}  // namespace

EcsEntity ExtensionsEntityTimer::CreateEntityTimer(EcsWorld& world, float timeoutSec, bool loop) {
    const EcsEntity entity = world.CreateEntity();
    SetEntityTimer(entity, timeoutSec, loop);
    return entity;
}

void ExtensionsEntityTimer::SetEntityTimer(const EcsEntity& entity, float timeoutSec, bool loop) {
    entity.Set(MarkerTimer(timeoutSec, loop));
}

void ExtensionsEntityTimer::SetTimerElapsed(const EcsEntity& entity, float percentage, float timeSec) {
    MarkerTimer& timer = entity.Get<MarkerTimer>();
    timer.ElapsedPercentage = percentage;
    timer.ElapsedTimeSec = timeSec;
    entity.Set<SignalTimerValueChanged>();
}

void InstallerSystemsTimer::InstallBindings(Container& container) {
    // SignalTimerValueChanged is cleared before restart and stop, which raise it just as the tick
    // does; cleared after them, theirs would be lost. Stop follows restart so that its request to
    // deactivate is the later one and wins.
    BindSystems<SystemCleanup<SignalTimerValueChanged>, SystemTimerRestart, SystemTimerStop,
                SystemTimerRequestActive, SystemCleanup<SignalTimerTick>, SystemCleanup<SignalTimerFinished>,
                SystemTimerTick>(container);
}

}  // namespace jigsaw::inline ecs
