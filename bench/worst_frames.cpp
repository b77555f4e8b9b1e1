// The longest frame of busy moments of play, on the main thread, drawing aside.

#include <benchmark/benchmark.h>

#include <limits>

#include "features/shell/key_window.hpp"
#include "frame_times.hpp"
#include "full_board.hpp"

namespace jigsaw {
namespace {

void Report(benchmark::State& state, const FrameTimes& frames) {
    state.SetIterationTime(frames.Worst());
    state.counters["frames"] = frames.Count();
    state.counters["mean"] = frames.Total() / frames.Count();
    state.counters["worstOnProcessor"] = frames.WorstOnProcessor();
}

/// A puzzle of `range(0)` pieces put together by one finger, from the tray to the last join, each join saved
/// and each step's coins claimed on the way. The time is that of the worst frame.
void WorstFrameJoining(benchmark::State& state) {
    for (auto _ : state) {
        GameDriver game;
        PuzzlePlayer player(game);
        game.Start();
        game.OpenPuzzle({.pieces = static_cast<int>(state.range(0))});
        FrameTimes frames(game);
        player.Place(std::numeric_limits<int>::max());
        if (!player.IsComplete()) throw DriverError("The puzzle did not come together");
        Report(state, frames);
    }
}
BENCHMARK(WorstFrameJoining)
    ->ArgName("pieces")
    ->Arg(400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The home page's feed flung down and back up as its pictures load. The time is that of the worst frame.
void WorstFrameFlinging(benchmark::State& state) {
    for (auto _ : state) {
        GameDriver game;
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(1);
        FrameTimes frames(game);
        const Vector2 low{270, 250};
        const Vector2 high{270, 750};
        for (int i = 0; i < 6; ++i) {
            game.Flick(low, high);
            game.Seconds(1);
        }
        for (int i = 0; i < 6; ++i) {
            game.Flick(high, low);
            game.Seconds(1);
        }
        Report(state, frames);
    }
}
BENCHMARK(WorstFrameFlinging)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
