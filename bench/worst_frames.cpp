// The longest frame of busy moments of play, on the main thread, drawing aside.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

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

/// A start on a data folder whose collector queue is `range(0)` files of one undelivered event each, and ten
/// seconds on the home page, in which the stand-in takes the queue's events a batch at a time. The time is
/// that of the worst frame.
void WorstFrameOfAQueueOfManyFiles(benchmark::State& state) {
    const std::string event =
        R"({"main_data":{"event_id":"49926d67-e678-46d0-aa2b-4a3cbf63c298","build_version":"1.0.0",)"
        R"("platform":"android","app_id":"jigsaw-puzzles"},"event_name":"new_session","event_data":{}})"
        "\n";
    for (auto _ : state) {
        GameDriver game;
        const std::filesystem::path queue = game.dataFolder / "BI/Events";
        std::filesystem::create_directories(queue);
        for (int file = 0; file < state.range(0); ++file)
            std::ofstream(queue / std::to_string(file)) << event;
        game.Start();
        FrameTimes frames(game);
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(10);
        Report(state, frames);
    }
}
BENCHMARK(WorstFrameOfAQueueOfManyFiles)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
