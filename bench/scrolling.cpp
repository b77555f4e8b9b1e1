#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/scene/templates.hpp"
#include "engine/task/runtime.hpp"
#include "support/card_grid.hpp"

namespace jigsaw {
namespace {

/// A whole frame but for drawing, at 3,600 units a second, up and down the last hundred cards.
void ScrollGrid(benchmark::State& state) {
    setenv("JIGSAW_EXTRA_ASSETS", "test_assets", /*overwrite=*/1);
    ManualClock clock;
    Runtime runtime(clock);
    SceneObject& canvas = Instantiate(Templates::Load("showcase/canvas"));
    CardGrid& grid = Instantiate(Templates::Load<CardGrid>("showcase/grid"), &canvas);
    grid.count = static_cast<int>(state.range(0));
    runtime.Step(clock);

    const double start = grid.GetItemInsetFromParentStart((grid.count - 100) / grid.CellsPerGroup());
    float travelled = 0;
    for (auto _ : state) {
        travelled = Repeat(travelled + 60, 40'000);
        grid.ScrollToViewportFromInsetStart(-start - PingPong(travelled, 20'000));
        runtime.Step(clock);
    }
    state.counters["cards_alive"] = grid.cardsMade;
}
BENCHMARK(ScrollGrid)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
