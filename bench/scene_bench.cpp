/*
 * Times scene graph work on its own, without drawing. One builder makes the tree for each
 * benchmark, a root whose items hold one child each, after the Runtime and before the timed loop,
 * so building it is not measured.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/layout_group.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/runtime.hpp"

namespace jigsaw {
namespace {

SceneObject& Populate(std::int64_t count) {
    SceneObject& root = SceneObject::Create("root");
    for (int i = 0; i < count; ++i) {
        SceneObject& item = SceneObject::Create("item", &root);
        item.AddComponent<LayoutElement>().SetPreferredHeight(50);
        SceneObject::Create("picture", &item).Transform().SetPlacement(Placement::Fill());
    }
    return root;
}

/// Every piece moves, and every world position is read, as drawing does.
void MovePieces(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    const SceneObject& board = Populate(state.range());
    float x = 0;
    for (auto _ : state) {
        for (SceneObject* piece : board.Children()) {
            // `x` carries over between pieces and passes. With 400 pieces the first goes to 1,
            // 401, 801 and then, wrapped at 997, to 204, so a move never repeats the place the
            // piece already has.
            piece->Transform().SetWorldPosition({x = Repeat(x + 1, 997), 0});
            benchmark::DoNotOptimize(piece->Child(0).Transform().WorldPosition());
        }
    }
}
BENCHMARK(MovePieces)->Arg(400);

/// A frame costs the same however many objects stand still.
void IdleSceneFrame(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    Populate(state.range()).AddComponent<VerticalLayoutGroup>();
    // The new tree's first frame is run untimed, leaving only idle frames to measure.
    runtime.Step();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(IdleSceneFrame)->Arg(10)->Arg(10000);

void RebuildList(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    auto& list = Populate(state.range()).AddComponent<VerticalLayoutGroup>();
    for (auto _ : state) {
        // Marked in each pass, or later rebuilds would find nothing dirty.
        list.SetDirty();
        RebuildDirtyLayouts();
    }
}
BENCHMARK(RebuildList)->Arg(200);

void InstantiateList(benchmark::State& state) {
    ManualClock clock;
    Runtime runtime(clock);
    const SceneObject& list = Populate(state.range());
    for (auto _ : state) {
        Instantiate(list).Destroy();
        // Timed too, so that work left to the next frame is counted and cannot pile up.
        runtime.Step();
    }
}
BENCHMARK(InstantiateList)->Arg(50);

}  // namespace
}  // namespace jigsaw
