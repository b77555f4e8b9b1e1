// What a window's data costs to make: its view model is built whenever the window opens, and freed as it
// goes.

#include <benchmark/benchmark.h>

#include <iterator>

#include "allocations.hpp"
#include "driver/game/game_driver.hpp"
#include "engine/reflect/assets.hpp"
#include "features/shell/key_window.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"

namespace jigsaw {
namespace {

/// Builds and disposes a view model of that configuration without a context, as each opening of its window
/// does, in the running game. `components` is how many widget components each build makes, and
/// `allocations` what it asks of the heap.
void BuildViewModel(benchmark::State& state, const char* address) {
    GameDriver game;
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    auto& builder = game.Resolve<IBuilderViewModelWidget>();
    const auto config = Assets::Load<ConfigViewModelWidgetAsset>(address);

    std::size_t allocations = 0;
    std::size_t components = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        const ViewModelPtr viewModel = builder.Build(nullptr, config);
        components = static_cast<std::size_t>(std::ranges::distance(viewModel->GetComponents()));
        viewModel->Dispose();
        allocations += AllocationCount() - before;
    }
    state.counters["components"] = static_cast<double>(components);
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}
BENCHMARK_CAPTURE(BuildViewModel, pause, "viewmodels/dialog_pause")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildViewModel, settings, "viewmodels/screen_settings")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
