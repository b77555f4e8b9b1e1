// From the player's asking to what they asked for, on a fresh data folder.
//
// The clock is the driver's: it moves a sixtieth of a second with each frame, so the game's own waits (the
// stand-ins' delays, the windows' animations, the bounds on waiting for the network) cost the frames that
// they take and not their seconds. The workers are waited for after every frame, so their jobs count in full,
// as if nothing ran beside them. `waited` is the clock's time that went by, and `drawing` the part of the
// time that the last frame's picture took, drawn in full by the processor here; both in seconds.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bare_quads.hpp"
#include "engine/entity/world.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "full_board.hpp"
#include "puzzle/pieces/piece.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ClockSeconds(const GameDriver& game) {
    return static_cast<double>(game.clock.MonotonicTicks()) / IClock::TicksPerSecond;
}

/// Answers how long it took, in seconds.
double Draw(Renderer& renderer) {
    const auto start = Clock::now();
    renderer.Draw();
    FinishDrawing();
    return SecondsSince(start);
}

/// From the start of the game to its home page, shown, laid out and drawn: on a fresh data folder, or with
/// `range(0)` on one that a first run has left.
void LaunchToHome(benchmark::State& state) {
    const GlWindow gl = GlWindow::Offscreen();
    double drawing = 0;
    for (auto _ : state) {
        GameDriver game;
        if (state.range(0) != 0) {
            game.Start();
            game.WaitWindow(KeyWindow::WindowScreenMain);
            game.Seconds(2);
            game.Quit();
        }
        const auto start = Clock::now();
        const double clockStart = ClockSeconds(game);
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        Renderer renderer;
        drawing += Draw(renderer);
        state.SetIterationTime(SecondsSince(start));
        state.counters["waited"] = ClockSeconds(game) - clockStart;
    }
    state.counters["drawing"] = {drawing, benchmark::Counter::kAvgIterations};
}
BENCHMARK(LaunchToHome)
    ->ArgName("again")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// From the press of the start screen's play button, with its largest cutting chosen, to the first frame in
/// which a piece can be taken, drawn.
void PlayToFirstPiece(benchmark::State& state) {
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    double drawing = 0;
    constexpr int pieces = 400;
    for (auto _ : state) {
        GameDriver game;
        PuzzlePlayer player(game);
        game.Start();
        game.OpenLevel();
        // The start screen offers 16, 36, 64, 100, 144, 225 and 400.
        game.Tap("cutting#6");
        game.Seconds(1);
        Draw(renderer);

        const auto start = Clock::now();
        const double clockStart = ClockSeconds(game);
        game.Tap("button_play");
        game.WaitUntil([&] {
            return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame &&
                   !game.Resolve<ICommandShowHideScreenLoad>().GetScreenLoadShown() && !player.IsPaused() &&
                   player.IsAtRest();
        });
        drawing += Draw(renderer);
        state.SetIterationTime(SecondsSince(start));
        state.counters["waited"] = ClockSeconds(game) - clockStart;
        state.counters["drawing"] = {drawing, benchmark::Counter::kAvgIterations};

        player.TakeFromTray();
        if (std::ranges::distance(player.World().Filter().With<MarkerPuzzle>()) != pieces)
            throw DriverError("The wrong puzzle began");
    }
}
BENCHMARK(PlayToFirstPiece)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
