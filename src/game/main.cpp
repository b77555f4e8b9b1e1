#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/host/command_line.hpp"
#include "engine/host/host.hpp"
#include "engine/window.hpp"
#include "game/start_game.hpp"

namespace jigsaw::inline game {
namespace {

void Play(const CommandLine& flags) {
    const Vector2Int size = flags.size.value_or(DefaultWindowSize);
    const SystemClock clock;
    Host host({flags.dataFolder ? *flags.dataFolder : UserDataFolder("jigsaw"), flags.settings, size}, clock);
    RequireSavesOpenUnderTheSettings();
    Window window(host, {.title = "Jigsaw",
                         .icon = "art/icon",
                         .applicationId = JIGSAW_APPLICATION_ID,
                         .size = size,
                         .rememberPlace = !flags.size});
    StartGame();
    window.Run();
    // Told as a start that fails is, once the window has gone.
    if (!host.Failure().empty()) throw std::runtime_error(host.Failure());
}

}  // namespace
}  // namespace jigsaw::inline game

int main(int argc, char** argv) try {
    const jigsaw::CommandLine::Program program{.name = "jigsaw",
                                               .description = "A jigsaw puzzle game.",
                                               .defaultDataFolder = "$XDG_DATA_HOME/jigsaw"};
    const auto flags = jigsaw::CommandLine::Parse(program, argc, argv);
    if (!flags) return EXIT_SUCCESS;
    try {
        jigsaw::Play(*flags);
    } catch (const std::exception& error) {
        fmt::print(stderr, "jigsaw: {}\n", error.what());
        // Printed first: the box waits for the player.
        jigsaw::ShowErrorMessage("Jigsaw", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    // A mistake on the command line, made in a terminal.
    fmt::print(stderr, "jigsaw: {}\n", error.what());
    return EXIT_FAILURE;
}
