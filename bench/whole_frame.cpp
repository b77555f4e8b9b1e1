// A whole frame of the game, drawn, against the least that drawing the same picture costs.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bare_quads.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/raycast.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/screen.hpp"
#include "engine/task/frame_phase.hpp"
#include "frame_times.hpp"
#include "full_board.hpp"

namespace jigsaw {
namespace {

/// A piece dragged over a board of `range(0)` pieces, on a screen of `range(1)` by `range(2)`, every frame
/// drawn offscreen in its render phase as the window draws it, and waited for. After each, untimed, the bare
/// loop is given the quads of that frame and timed on its own. `ratio` is the game's time over the bare
/// loop's; `bare` is the bare loop's frame and `drawing` the game's render phase, in seconds; `redrawn` is
/// the share of the screen drawn again in a frame, and `kept` the quads beneath that were copied, not drawn.
void WholeFrameDragging(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)),
                    {static_cast<int>(state.range(1)), static_cast<int>(state.range(2))});
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    BareQuads bare({Screen::Width(), Screen::Height()});
    double drawingSeconds = 0;
    const Subscription drawing = OnFramePhase(FramePhase::Render, [&] {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw();
        FinishDrawing();
        drawingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    FrameTimes frames(board.game);
    Painter painter;
    std::vector<PlacedGraphic> graphics;
    DrawList quads;
    double bareSeconds = 0;
    double gameSeconds = 0;
    double redrawn = 0;
    const auto frame = [&] {
        frames.Restart();
        board.DragOn();
        CollectGraphics(graphics);
        painter.PaintScene(graphics, quads);
        const auto start = std::chrono::steady_clock::now();
        bare.Draw(quads);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    board.PickUp();
    for (int i = 0; i < 10; ++i) frame();
    drawingSeconds = 0;
    for (auto _ : state) {
        const double bareFrame = frame();
        state.SetIterationTime(frames.Total());
        gameSeconds += frames.Total();
        bareSeconds += bareFrame;
        const RectInt area = renderer.Stats().redrawn;
        redrawn += static_cast<double>(area.width * area.height) / (Screen::Width() * Screen::Height());
    }
    state.counters["bare"] = {bareSeconds, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["drawing"] = {drawingSeconds, benchmark::Counter::kAvgIterations};
    state.counters["redrawn"] = {redrawn, benchmark::Counter::kAvgIterations};
    state.counters["quads"] = static_cast<double>(quads.size());
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["kept"] = renderer.Stats().kept;
}
// A phone's screen, and a display filled by the window in full screen, which has four times the pixels.
BENCHMARK(WholeFrameDragging)
    ->ArgNames({"pieces", "width", "height"})
    ->Args({400, 540, 960})
    ->Args({400, 1920, 1080})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
