/*
 * Times a frame of an entity world and counts its heap allocations. Installers fill a container,
 * the systems group taken from it is set up in the world, and only then are the entities made.
 * Each frame publishes its requests first, then updates the world and cleans up.
 */
#include <benchmark/benchmark.h>

#include "allocations.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/gestures.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/runtime.hpp"

namespace jigsaw {
namespace {

/// The input and transformable systems over `state.range(0)` sibling targets. Unless they rest, half of them
/// are moved in every frame and all are rebuilt.
void TickInputWorld(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    SceneObject& root = SceneObject::Create("board");

    Container container;
    EcsWorld world;
    container.BindInstance(world);
    InstallerCamera::Install(container, root.AddComponent<Camera>());
    InstallerSystemsInputGestures::Install(container);
    InstallerSystemsInput::Install(container);
    InstallerSystemsCreationTransformable::Install(container);
    InstallerSystemsTransformable::Install(container);
    ContainerSystemsGroup(container).SetupSystems(world.Systems());

    std::vector<EcsEntity> pieces;
    for (int i = 0; i < state.range(0); ++i) {
        pieces.push_back(ExtensionsTransformable::CreateEntityTransformable(
            world, SceneObject::Create("piece", &root).Transform(), true));
        ExtensionsInput::SetEntityInputTarget(pieces.back(), 1);
    }

    float x = 0;
    const auto frame = [&] {
        if (state.range(1) != 0) {
            // A new x in each frame keeps a request from asking for the position of the frame
            // before.
            ++x;
            // Every second piece: of 100, those at 0, 2 and so on to 98, which makes 50 requests.
            for (std::size_t i = 0; i < pieces.size(); i += 2)
                world.Publish(RequestUpdatePositionWorld{pieces[i], {x, 0}});
            world.Publish<RequestRebuildAllTransformables>();
        }
        // The step is fixed, so the simulated time does not depend on how fast the benchmark runs.
        world.Update(1 / 60.f);
        world.CleanupUpdate();
    };
    // Frames run before the count starts, so that first-time allocations stay out of it.
    for (int i = 0; i < 3; ++i) frame();

    const std::size_t before = AllocationCount();
    for (auto _ : state) frame();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    // Divided by the iterations: 3000 allocations in 1000 frames show as 3.
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK(TickInputWorld)->ArgsProduct({{100, 400}, {0, 1}})->ArgNames({"pieces", "moving"});

}  // namespace
}  // namespace jigsaw
