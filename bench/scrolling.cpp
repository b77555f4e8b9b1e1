#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "allocations.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/runtime.hpp"
#include "support/card_grid.hpp"

namespace jigsaw {
namespace {

/// A whole frame at 3,600 units a second, up and down the last hundred cards of `range(0)`; with `range(1)`
/// it is drawn too, offscreen at 540 x 960. The counters show what stays alive: the views ever made, and
/// those showing a card in the last frame.
void ScrollGrid(benchmark::State& state) {
    setenv("JIGSAW_EXTRA_ASSETS", "test_assets", /*overwrite=*/1);
    ManualClock clock;
    Runtime runtime(clock);
    std::unique_ptr<GlWindow> gl;
    std::optional<Renderer> renderer;
    if (state.range(1) != 0) {
        gl.reset(new GlWindow(GlWindow::Offscreen()));
        renderer.emplace();
    }
    SceneObject& canvas = Instantiate(Templates::Load("showcase/canvas"));
    CardGrid& grid = Instantiate(Templates::Load<CardGrid>("showcase/grid"), &canvas);
    grid.count = static_cast<int>(state.range(0));
    runtime.Step(clock);

    const double start = grid.GetItemInsetFromParentStart((grid.count - 100) / grid.CellsPerGroup());
    float travelled = 0;
    const auto frame = [&] {
        travelled = Repeat(travelled + 60, 40'000);
        grid.ScrollToViewportFromInsetStart(-start - PingPong(travelled, 20'000));
        runtime.Step(clock);
        // Reading the picture waits until it is drawn.
        if (renderer && renderer->Draw()) renderer->ReadPixels();
    };
    for (int i = 0; i < 3; ++i) frame();

    const std::size_t before = AllocationCount();
    for (auto _ : state) frame();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    int showing = 0;
    for (int group = 0; group < grid.VisibleItemsCount(); ++group)
        for (const auto* cell : CardGrid::CellsOf(grid.GetItemViewHolder(group)))
            showing += cell->ItemIndex >= 0;
    state.counters["cards_made"] = grid.cardsMade;
    state.counters["cards_showing"] = showing;
    state.counters["allocations_per_frame"] = {allocations, benchmark::Counter::kAvgIterations};
}
BENCHMARK(ScrollGrid)
    ->ArgNames({"cards", "drawn"})
    ->ArgsProduct({{100, 10'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
