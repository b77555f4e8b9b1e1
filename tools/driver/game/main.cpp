/*
 * Runs the game under commands read from standard input, or converts one save file and exits.
 * `main` hands over to `Drive`, which registers the commands on a script, parses the flags, copies
 * them into the driver, and only then starts the game and feeds it standard input. The commands
 * are lambdas that refer to locals of `Drive`, so they are valid only during that call. A standard
 * exception that leaves `Drive` ends the process with a message on standard error and a failing
 * exit code.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

#include "driver/game/game_driver.hpp"
#include "driver/game/puzzle_player.hpp"
#include "driver/script.hpp"
#include "engine/core/date_time.hpp"
#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/host/command_line.hpp"
#include "engine/host/settings.hpp"
#include "engine/task/runtime.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "storage/files/encryptor.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw::inline driver {
namespace {

// Only a time of local kind is converted. Any other kind is taken to be UTC already and keeps its
// digits.
DateTime ParseNow(const std::string& text) {
    const std::optional<DateTime> time = DateTime::TryParse(text);
    if (!time)
        throw DriverError(fmt::format("'{}' is not a date such as 2024-06-15 or 2024-06-15T12:00:00", text));
    return time->Kind() == DateTimeKind::Local ? time->ToUniversalTime() : *time;
}

/// Prints the text of a save file, or writes standard input to one, with the encryptor that the game
/// installs and the password of its settings, so that a harness can damage a save from outside.
void TranscodeSave(const YamlNode& settings, const std::string& decode, const std::string& encode) {
    // An empty string stands for a flag that was not given. The caller makes sure that at least
    // one is set, and this line refuses both.
    if (!decode.empty() && !encode.empty()) throw DriverError("--decode and --encode go one at a time");
    // The settings live in the engine, which has no game to run here.
    const ManualClock clock;
    const Runtime runtime(clock);
    // Has to come before `Settings::Get` below, which hands the installer its config out of what
    // is loaded here.
    Settings::Load(settings);
    Container container;
    InstallerEncryptor::Install(container, Settings::Get<ConfigEncryptor>());
    IEncryptor& encryptor = container.Resolve<IEncryptor>();
    if (!encode.empty()) {
        // Stream-buffer iterators skip no whitespace, so line breaks and indentation of the input
        // reach the encryptor.
        const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
        WriteFile(encode, encryptor.Encrypt(text));
        return;
    }
    const std::optional<std::string> file = TryReadFile(decode);
    if (!file) throw DriverError(fmt::format("Cannot read '{}'", decode));
    // Failure is an empty optional, which keeps it apart from a file that decrypts to an empty
    // text.
    const std::optional<std::string> text = encryptor.Decrypt(*file);
    if (!text)
        throw DriverError(fmt::format("'{}' cannot be decrypted, or was made with another password", decode));
    // No newline is added, so the output is the saved text and nothing else.
    std::cout << *text;
}

void Drive(int argc, char** argv) {
    // Made before the flags are parsed, because the commands refer to it and the help text of the
    // flags is built from those commands.
    GameDriver game;
    Script script(game, std::cout);
    script.Add("wait-window KEY", "run until that window is shown and laid out",
               [&](const Arguments& args) { game.WaitWindow(args[0]); });
    // Serves all three forms of `open-puzzle` and tells them apart by the number of words.
    // `open-puzzle 36 1` gives 36 pieces with rotation and an empty level id, which stands for the
    // first level. Any rotation other than 0 turns it on.
    const auto open = [&](const Arguments& arguments) {
        const std::size_t given = arguments.words.size();
        game.OpenPuzzle({.pieces = arguments.Count(0),
                         .rotation = given > 1 && arguments.Count(1) != 0,
                         .levelId = given > 2 ? arguments[2] : ""});
    };
    script.Add("open-puzzle PIECES", "go straight to the first level, cut into that many", open);
    script.Add("open-puzzle PIECES ROTATION", "the same with rotation (1) or without (0)", open);
    script.Add("open-puzzle PIECES ROTATION LEVEL", "the same for the level of that id", open);
    const auto openLevel = [&](const Arguments& arguments) {
        game.OpenLevel(arguments.words.empty() ? "" : arguments[0]);
    };
    script.Add("open-level", "press a card of the catalogue's first level: its start screen", openLevel);
    script.Add("open-level LEVEL", "the same for the level of that id", openLevel);
    script.Add("show-ad FORMAT PLACEMENT", "ask for an interstitial or rewarded ad there, as the game would",
               [&](const Arguments& args) {
                   // The task is not awaited, so the script can go on to commands that act on the
                   // ad while it is open.
                   game.Resolve<ICommandShowAdFullscreen>().ShowAd(args[0], ViewModelAd(args[1])).Forget();
               });
    script.Add("restart-at ISO-DATE", "quit, set the clock to that time, in UTC, and start again",
               [&](const Arguments& args) {
                   // The clock moves between the quit and the start, so the old run plays no frame
                   // at the new time.
                   game.Quit();
                   game.clock.SetUtcTicks(ParseNow(args[0]).Ticks());
                   game.Start();
               });
    script.Add("events", "print the analytics events sent since the last time", [&](const Arguments&) {
        for (const std::string& event : game.TakeEvents()) std::cout << event << '\n';
    });
    script.Add("place-to-step",
               "drag pieces into place until a step of the assembly stops play, and leave its dialog",
               [&](const Arguments&) { PuzzlePlayer(game).PlaceToStep(); });
    script.Add(
        "place N", "drag N more pieces into place; 'all' finishes the puzzle", [&](const Arguments& args) {
            // 'all' becomes the largest int, so that placing ends because the puzzle is complete
            // and not because the count is met.
            PuzzlePlayer(game).Place(args[0] == "all" ? std::numeric_limits<int>::max() : args.Count(0));
        });

    // The parser gets the addresses of these strings, so they must outlive the call to `Parse`.
    // One that is still empty afterwards counts as not given.
    std::string now;
    std::string windowsFile;
    std::string decode;
    std::string encode;
    const CommandLine::Program program{
        .name = "jigsaw-driver",
        .description =
            "Runs the game without a display, on a clock of its own, by commands from standard input.",
        .defaultDataFolder = "a temporary folder",
        .extraFlags =
            {{"--now", "ISO-DATE", "The time to start at, in UTC; by default 2024-06-15T12:00:00", &now},
             {"--windows", "FILE", "Where to write the key of each window as it is shown, one a line",
              &windowsFile},
             {"--decode", "FILE",
              "Print the text of a save file, decrypted as the game reads it, and start no game", &decode},
             {"--encode", "FILE",
              "Write standard input to a save file, encrypted as the game writes it, and start no game",
              &encode}},
        .footer = "Commands, one to a line; X and Y are pixels from the top left:\n" + script.Help()};
    const std::optional<CommandLine> flags = CommandLine::Parse(program, argc, argv);
    // Without a result there is nothing to run, and the process exits with success.
    if (!flags) return;
    if (!decode.empty() || !encode.empty()) return TranscodeSave(flags->settings, decode, encode);

    // A flag that was not given leaves the driver's own value in place.
    game.dataFolder = flags->dataFolder.value_or(game.dataFolder);
    game.screenSize = flags->size.value_or(game.screenSize);
    game.settings = flags->settings;
    if (!now.empty()) game.clock.SetUtcTicks(ParseNow(now).Ticks());
    // Declared outside the `if`, because the callback keeps a reference to the stream and writes
    // to it while the script runs.
    std::ofstream shownWindows;
    if (!windowsFile.empty()) {
        shownWindows.open(windowsFile);
        if (!shownWindows) throw DriverError(fmt::format("Cannot write to '{}'", windowsFile));
        // Flushed at each line, so that a run which fails still tells what it reached.
        game.FollowShownWindows(
            [&](const WindowBase& window) { shownWindows << window.KeyWindow << std::endl; });
    }
    game.Start();
    script.Run(std::cin);
}

}  // namespace
}  // namespace jigsaw::inline driver

// With the handler around the whole body, the locals of `Drive`, the driver among them, are
// already destroyed when the message is printed.
int main(int argc, char** argv) try {
    jigsaw::Drive(argc, argv);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "jigsaw-driver: {}\n", error.what());
    return EXIT_FAILURE;
}
