/*
 * Opens a window on the showcase scene and prints a line for each button click, slider change,
 * screen change and new resting place of the grid. The narrator hooks itself to the scene before
 * the window's loop starts, and from then on acts only when called back. After the loop ends, a
 * last line says that the window has closed.
 */
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "driver/temporary_folder.hpp"
#include "engine/controls/button.hpp"
#include "engine/controls/slider.hpp"
#include "engine/host/command_line.hpp"
#include "engine/host/host.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/screen.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/window.hpp"
#include "support/card_grid.hpp"

namespace jigsaw {
namespace {

/// Says on standard output, a line at a time, what the player did to the scene, so that a script that plays
/// it through a real window can tell that each gesture arrived.
class Narrator final : public Owner {
public:
    // The scene has to hold objects named grid, cancel, dialog and pieces, since the results of
    // Find are used unchecked.
    explicit Narrator(SceneObject& scene) : _grid(scene.Find("grid")->RequireComponent<CardGrid>()) {
        for (Button* button : scene.GetComponentsInChildren<Button>(Search::All)) {
            const std::string name = button->Object().Name();
            button->OnClick += Callback<>{this, [name] { Say(fmt::format("click {}", name)); }};
        }
        // The dialog can be put away, to reach the grid.
        scene.Find("cancel")->RequireComponent<Button>().OnClick += Callback<>{
            this, [dialog = Handle<SceneObject>(scene.Find("dialog"))] { dialog->SetActive(false); }};
        scene.Find("pieces")->RequireComponent<Slider>().OnValueChanged +=
            Delegate<void(float)>{this, [](float value) { Say(fmt::format("pieces {}", value)); }};
        _screen = Screen::OnChanged().Subscribe({this, &Narrator::OnScreenChanged});
        _frames = OnFramePhase(FramePhase::EndOfFrame, {this, &Narrator::OnFrame});
    }

private:
    static void Say(const std::string& line) {
        std::fputs((line + '\n').c_str(), stdout);
        // Output to a pipe is normally held back in a buffer; flushing lets a waiting script see
        // each line at once.
        std::fflush(stdout);
    }

    void OnScreenChanged() {
        Say(fmt::format("screen {}x{}, {} columns", Screen::Width(), Screen::Height(),
                        _grid.CellsPerGroup()));
    }

    /// Once the grid comes to rest somewhere new, whether dragged, flung or wheeled.
    void OnFrame() {
        const double inset = _grid.ContentInsetFromViewportStart();
        // An inset equal to the last frame's means the grid is still. For insets 0, -40, -90, -90
        // the fourth frame reports 90, and later frames stay silent until the grid rests at least
        // 1 away from there. A drag held still for a frame counts as rest too.
        if (inset == _lastInset && std::abs(inset - _toldInset) >= 1) {
            _toldInset = inset;
            int first = -1;
            // With nothing visible there is no holder to ask, and the line says card 0. Otherwise
            // the first group is turned into a card counted from 1: group 3 of 4 columns starts at
            // card 13.
            if (_grid.VisibleItemsCount() > 0)
                first = _grid.GetItemViewHolder(0).ItemIndex * _grid.CellsPerGroup();
            Say(fmt::format("grid at {:.0f}, from card {}, {} cards made", -inset, first + 1,
                            _grid.cardsMade));
        }
        _lastInset = inset;
    }

    CardGrid& _grid;
    double _lastInset = 0;
    double _toldInset = 0;
    Subscription _screen;
    Subscription _frames;
};

void Show(const CommandLine& flags) {
    const Vector2Int size = flags.size.value_or(DefaultWindowSize);
    // Declared before the host, so that the folder is destroyed after it.
    const driver::TemporaryFolder folder;
    const SystemClock clock;
    Host host({flags.dataFolder.value_or(folder.Path()), flags.settings, size}, clock);
    Window window(host, {.title = "Showcase", .icon = "art/icon", .size = size, .fitToDisplay = !flags.size});
    // Declared last, so the narrator goes before the window and the host do.
    const Narrator narrator(SceneTree::Current().LoadSceneNow("showcase"));
    window.Run();
    std::puts("closed");
}

}  // namespace
}  // namespace jigsaw

int main(int argc, char** argv) try {
    // Set before Show builds the host, and replacing any value inherited from the shell.
    setenv("JIGSAW_EXTRA_ASSETS", "test_assets", /*overwrite=*/1);
    const jigsaw::CommandLine::Program program{
        .name = "jigsaw-showcase",
        .description = "Shows the engine's controls on one screen, and prints what the pointer does to them.",
        .defaultDataFolder = "a temporary folder"};
    if (const auto flags = jigsaw::CommandLine::Parse(program, argc, argv)) jigsaw::Show(*flags);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "jigsaw-showcase: {}\n", error.what());
    return EXIT_FAILURE;
}
