// A screen at rest should cost nothing: no redraw, and next to no time on any core.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "allocations.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/task/frame_phase.hpp"
#include "features/shell/key_window.hpp"
#include "frame_times.hpp"
#include "full_board.hpp"

extern char** environ;

namespace jigsaw {
namespace {

constexpr double FramesPerSecond = 60;

/// Drawn in every frame's render phase, as the window does. `redraws` counts the frames in which anything
/// was drawn again, `framesAllocating` those in which the main thread allocated, and `share` is the main
/// thread's share of a core at 60 frames a second.
void Measure(benchmark::State& state, GameDriver& game) {
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    int redraws = 0;
    const Subscription drawing = OnFramePhase(FramePhase::Render, [&] { redraws += renderer.Draw(); });
    game.Seconds(2);
    redraws = 0;
    int framesAllocating = 0;
    FrameTimes frames(game);
    for (auto _ : state) {
        frames.Restart();
        const std::size_t before = AllocationCount();
        game.Frames();
        if (AllocationCount() != before) ++framesAllocating;
        state.SetIterationTime(frames.Total());
    }
    state.counters["redraws"] = redraws;
    state.counters["framesAllocating"] = framesAllocating;
    state.counters["share"] = frames.Total() * FramesPerSecond;
}

/// The home page, `range(0)` seconds after it has been shown.
void HomeAtRest(benchmark::State& state) {
    GameDriver game;
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(static_cast<double>(state.range(0)));
    Measure(state, game);
}
BENCHMARK(HomeAtRest)
    ->ArgName("after")
    ->Arg(5)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// A board of `range(0)` pieces that nobody touches.
void PuzzleAtRest(benchmark::State& state) {
    FullBoard board(static_cast<int>(state.range(0)));
    Measure(state, board.game);
}
BENCHMARK(PuzzleAtRest)
    ->ArgName("pieces")
    ->Arg(400)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// The time that the kernel has counted for the process, on all its threads, in seconds.
double ProcessSeconds(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the name, which ends in the last parenthesis; user and system time are the 12th and
    // 13th of them.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 11; ++i) fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The real game, in a window of the display, `range(0)` seconds after its launch and for as long again:
/// its share of a core, all threads together, as the kernel counts it. Without a display it is skipped; run
/// it under `xvfb-run`.
void GameProcessAtRest(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return state.SkipWithError("it needs a display");
    std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "jigsaw");
    const TemporaryFolder data;
    const std::chrono::seconds settle(state.range(0));
    for (auto _ : state) {
        std::string folder = data.Path();
        std::string flag = "--data-dir";
        char* arguments[] = {program.data(), flag.data(), folder.data(), nullptr};
        pid_t game = 0;
        if (posix_spawn(&game, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
            return state.SkipWithError("the game does not start");
        std::this_thread::sleep_for(settle);
        const double before = ProcessSeconds(game);
        std::this_thread::sleep_for(settle);
        const double used = ProcessSeconds(game) - before;
        kill(game, SIGTERM);
        int status = 0;
        waitpid(game, &status, 0);
        state.SetIterationTime(used / static_cast<double>(settle.count()));
        state.counters["share"] = used / static_cast<double>(settle.count());
    }
}
BENCHMARK(GameProcessAtRest)
    ->ArgName("seconds")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
