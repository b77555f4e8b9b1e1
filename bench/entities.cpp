/*
 * Measures what a frame of the entity world costs when most systems find nothing to do. Each of 25
 * kinds has its own signal type and ten systems, and `TickWorld` sets only the signal of kind 0,
 * so the filters of the other kinds stay empty. The first tick runs before the measuring starts.
 */
#include <benchmark/benchmark.h>

#include <utility>

#include "allocations.hpp"
#include "ecs/world/bind_systems.hpp"

namespace jigsaw {
namespace {

struct Position {
    float x = 0;
};
// No entity here gets it; it only gives the filters something to exclude.
struct Blocked {};

// Each number makes a separate type, so the kinds share no signals, requests or events.
template <int>
struct Signal {};

/// Looks for work in each of the usual places: a filter, a request queue and an event list.
template <int Kind>
class SystemMove final : public IEcsSystem {
public:
    explicit SystemMove(EcsWorld& world)
        : _world(world), _moving(world.Filter().With<Position, Signal<Kind>>().template Without<Blocked>()) {}

    // Nothing in this benchmark publishes requests or events, so the last two loops cost only the
    // looking. `DoNotOptimize` keeps the compiler from dropping them.
    void OnUpdate(float deltaTime) override {
        for (const EcsEntity entity : _moving) entity.Get<Position>().x += deltaTime;
        for (auto& request : _world.Consume<Signal<Kind>>()) benchmark::DoNotOptimize(request);
        for (auto event : _world.Published<Signal<Kind>>()) benchmark::DoNotOptimize(event);
    }

private:
    EcsWorld& _world;
    EcsFilter _moving;
};

template <int Kind>
void AddTenSystems(EcsWorld& world) {
    // Eight that move and two that clean up, which over 25 kinds makes 250.
    for (int i = 0; i < 8; ++i) world.Systems().AddSystem(std::make_shared<SystemMove<Kind>>(world));
    for (int i = 0; i < 2; ++i)
        world.Systems().AddSystem(std::make_shared<SystemCleanup<Signal<Kind>>>(world));
}

/// 250 systems over 1,000 entities, of which `state.range(0)` get a signal in every frame.
void TickWorld(benchmark::State& state) {
    EcsWorld world;
    // The kind is a template argument, so a pack expansion takes the place of a loop, from 0 to
    // 24.
    [&]<int... Kinds>(std::integer_sequence<int, Kinds...>) {
        (AddTenSystems<Kinds>(world), ...);
    }(std::make_integer_sequence<int, 25>());
    std::vector<EcsEntity> entities;
    for (int i = 0; i < 1000; ++i) entities.push_back(world.CreateEntity(Position{}));

    const auto tick = [&] {
        // Takes the first entities, so the argument may be 1,000 at most.
        for (int i = 0; i < state.range(0); ++i) entities[i].Set<Signal<0>>();
        world.Update(1.0f / 60);
        world.CleanupUpdate();
    };
    tick();

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        tick();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(TickWorld)->ArgName("busy")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
