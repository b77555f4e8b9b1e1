// The board of the real game, at rest and under a finger, without drawing.

#include <benchmark/benchmark.h>

#include "allocations.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "full_board.hpp"

namespace jigsaw {
namespace {

/// Once the step's dialog has gone and the puzzle's timers have each run once.
void BoardAtRest(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)));
    board.game.Seconds(5);
    int framesAllocating = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        board.game.Frames();
        if (AllocationCount() != before) ++framesAllocating;
    }
    state.counters["framesAllocating"] = framesAllocating;
}

void BoardDragging(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)));
    board.PickUp();
    for (auto _ : state) board.DragOn();

    // A new renderer draws everything: the table and the tray too.
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    renderer.Draw();
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
}

BENCHMARK(BoardAtRest)->ArgName("pieces")->Arg(100)->Arg(400)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardDragging)
    ->ArgName("pieces")
    ->Arg(100)
    ->Arg(400)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
