// From the player's asking to what they asked for, on a fresh data folder.
//
// The clock is the driver's: it moves a sixtieth of a second with each frame, so the game's own waits (the
// stand-ins' delays, the windows' animations, the bounds on waiting for the network) cost the frames that
// they take and not their seconds. The workers are waited for after every frame, so their jobs count in full,
// as if nothing ran beside them. `waited` is the clock's time that went by, and `drawing` the part of the
// time that the last frame's picture took, drawn in full by the processor here; both in seconds.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "bare_quads.hpp"
#include "engine/core/files.hpp"
#include "engine/entity/world.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "full_board.hpp"
#include "puzzle/pieces/piece.hpp"
#include "storage/files/encryptor.hpp"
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

/// From the start of the game to its home page, shown and drawn, with input that costs much to read:
/// `range(0)` 0, a settings file of 100,000 store prices; 1, a played data folder whose main save file holds
/// an entry of 10 MB, which is read and saved as it stands.
void LaunchToHomeWithCostlyInput(benchmark::State& state) {
    const GlWindow gl = GlWindow::Offscreen();
    for (auto _ : state) {
        GameDriver game;
        if (state.range(0) == 0) {
            std::string prices = "store:\n  prices:\n";
            for (int i = 0; i < 100'000; ++i)
                prices += fmt::format("    product_{}: \"{}.99\"\n", i, i % 100);
            game.AddSettings(prices);
        } else {
            game.Start();
            game.WaitWindow(KeyWindow::WindowScreenMain);
            game.Seconds(2);
            game.Quit();
            game.Start();
            auto& encryptor = game.Resolve<IEncryptor>();
            const auto file = game.dataFolder / "storage/default/default_1";
            std::string text = encryptor.Decrypt(ReadFile(file)).value();
            text.insert(1, fmt::format("\"StatePadding\":\"{}\",", std::string(10'000'000, 'x')));
            const std::string encrypted = encryptor.Encrypt(text);
            game.Kill();
            WriteFile(file, encrypted);
        }
        const auto start = Clock::now();
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        Renderer renderer;
        Draw(renderer);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(LaunchToHomeWithCostlyInput)
    ->ArgName("entry")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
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
