// How much memory the game holds after a long session of puzzles one after another.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bare_quads.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "features/shell/key_window.hpp"
#include "full_board.hpp"
#include "levels/service_levels.hpp"
#include "support/jpeg_file.hpp"

namespace jigsaw {
namespace {

/// A line of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return 0;
}

/// The process's high-water mark of resident memory since the last call, in megabytes; the next call counts
/// from what is held now.
double TakePeak() {
    const double peak = StatusMegabytes("VmHWM");
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak;
}

/// `range(1)` puzzles of `range(0)` pieces, each of another level: begun, drawn, three pieces placed, and
/// left through the pause dialog for the home page, which is drawn too. `peak` is the process's peak resident
/// memory, in megabytes, `peak_start` and `peak_home` those while a puzzle starts and from leaving it until
/// the home page is drawn, and `after_N` what it held after the Nth puzzle. Drawing is done by the processor
/// here, so the pictures sent to the graphics library count too. The peak counts every benchmark that ran
/// before in the process: run it alone.
void PuzzlesInARow(benchmark::State& state) {
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    const auto draw = [&] {
        renderer.Draw();
        FinishDrawing();
    };
    const auto count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        GameDriver game;
        PuzzlePlayer player(game);
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        const auto levels = game.Resolve<IServiceLevels>().GetModelsAll();
        std::vector<double> resident;
        double peak = TakePeak();
        double peakStart = 0;
        double peakHome = 0;
        for (int i = 0; i < count; ++i) {
            game.OpenPuzzle(
                {.pieces = static_cast<int>(state.range(0)), .levelId = levels[i % levels.size()].id});
            draw();
            peakStart = std::max(peakStart, TakePeak());
            player.Place(3);
            draw();
            peak = std::max(peak, TakePeak());
            game.Back();
            game.WaitWindow(KeyWindow::WindowDialogPause);
            game.Tap("button_exit");
            game.WaitWindow(KeyWindow::WindowScreenMain);
            game.Seconds(2);
            draw();
            peakHome = std::max(peakHome, TakePeak());
            resident.push_back(StatusMegabytes("VmRSS"));
        }
        state.counters["peak"] = std::max({peak, peakStart, peakHome});
        state.counters["peak_start"] = peakStart;
        state.counters["peak_home"] = peakHome;
        state.counters["levels"] = static_cast<double>(levels.size());
        for (const int after : {1, 5, 10, 25, 50})
            if (after <= count) state.counters["after_" + std::to_string(after)] = resident[after - 1];
    }
}
BENCHMARK(PuzzlesInARow)
    ->ArgNames({"pieces", "puzzles"})
    ->Args({400, 50})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A JPEG of `side` x `side` pixels of smooth colours, as a camera's would be.
std::string LargeJpeg(int side) {
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            bitmap.At(x, y) = {static_cast<std::uint8_t>(x * 255 / side),
                               static_cast<std::uint8_t>(y * 255 / side),
                               static_cast<std::uint8_t>((x ^ y) & 0xFF), 255};
        }
    }
    return EncodeJpeg(bitmap);
}

/// The home page, drawn once a second for ten seconds from the start, with each of the picture pack's
/// pictures the bundled one (`range(0)` 0) or a JPEG of 8192 x 8192 (1). `peak` is the process's peak
/// resident memory by then, in megabytes, and `worst_drawing` the longest of those drawings, in seconds,
/// which sends the pictures that have come to the graphics library. Run it alone.
void HomePageOfHugePictures(benchmark::State& state) {
    const GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
    const TemporaryFolder assets;
    for (auto _ : state) {
        GameDriver game;
        if (state.range(0) != 0) {
            const std::string huge = LargeJpeg(8192);
            const std::filesystem::path pictures = "content/pictures";
            std::filesystem::create_directories(assets.Path() / pictures);
            for (const auto& entry :
                 std::filesystem::directory_iterator(ShareFolder() / "generated" / pictures))
                if (entry.path().extension() == ".jpg")
                    WriteFile(assets.Path() / pictures / entry.path().filename(), huge);
        }
        game.assetFolder = assets.Path();
        TakePeak();
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        double worstDrawing = 0;
        for (int second = 0; second < 10; ++second) {
            game.Seconds(1);
            const auto start = std::chrono::steady_clock::now();
            renderer.Draw();
            FinishDrawing();
            worstDrawing =
                std::max(worstDrawing,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["peak"] = TakePeak();
        state.counters["worst_drawing"] = worstDrawing;
    }
}
BENCHMARK(HomePageOfHugePictures)->ArgName("huge")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace jigsaw
