/*
 * Reads the command line and runs one of five modes: the random monkey, the two kill checks, or
 * the two player modes that those checks start in a copy of this program. The checks and the
 * monkey turn their result into the exit status, while a player mode is driven through its
 * standard streams by the process that started it. Exceptions that leave a mode end in main, which
 * prints them and fails.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <iostream>

#include "driver/game/game_driver.hpp"
#include "driver/game/monkey.hpp"
#include "driver/temporary_folder.hpp"
#include "earning_kills.hpp"
#include "engine/core/log.hpp"
#include "engine/host/command_line.hpp"
#include "kill_check.hpp"

namespace jigsaw::inline driver {
namespace {

// An empty text means that the flag was not given. Text that does not begin with a number makes
// std::stoull throw, and main reports that.
std::uint64_t Number(const std::string& text, std::uint64_t otherwise) {
    return text.empty() ? otherwise : std::stoull(text);
}

/// Plays until the frames are done or something is found, and says which.
int PlayMonkey(const CommandLine& flags, std::uint64_t seed, std::int64_t frames) {
    GameDriver game;
    if (flags.dataFolder) game.dataFolder = *flags.dataFolder;
    Monkey monkey(game, seed);
    std::vector<std::string> errors;
    const Subscription sink = Log::Redirect([&](const LogRecord& record) {
        // Errors that the monkey recognizes as scripted are expected and do not stop the play.
        if (record.level >= LogLevel::Error && !monkey.IsScripted(record.text)) errors.push_back(record.text);
    });
    // Short stretches, so that an error comes with the actions that led to it.
    constexpr std::int64_t Stretch = 60;
    constexpr std::int64_t ReportEvery = 10'000;
    try {
        while (monkey.FramesPlayed() < frames && errors.empty()) {
            const std::int64_t before = monkey.FramesPlayed();
            // The last stretch is cut to what remains: of 130 frames it asks for 60, 60 and then
            // 10. Errors are looked at only between stretches, which is why the report below says
            // "about frame".
            monkey.Play(std::min(Stretch, frames - before));
            // Integer division tells whether the stretch crossed a multiple of ReportEvery: from
            // 9,960 to 10,020 the quotient goes from 0 to 1, so a line is printed.
            if (before / ReportEvery != monkey.FramesPlayed() / ReportEvery)
                fmt::print(stderr, "{} frames, {} starts\n", monkey.FramesPlayed(), monkey.Starts());
        }
    } catch (const MonkeyError& error) {
        // The monkey's own finding is thrown at the moment it happens, so the frame is given
        // without "about".
        fmt::print("Seed {}, frame {}: {}\n", seed, monkey.FramesPlayed(), error.what());
        return EXIT_FAILURE;
    }
    if (errors.empty()) {
        fmt::print("Seed {}: {} frames in {} starts, nothing found\n", seed, monkey.FramesPlayed(),
                   monkey.Starts());
        return EXIT_SUCCESS;
    }
    fmt::print("Seed {}, about frame {}: the log has\n{}\nAfter:\n{}", seed, monkey.FramesPlayed(),
               fmt::join(errors, "\n"), monkey.History());
    if (game.IsRunning()) fmt::print("The windows open: {}\n", fmt::join(game.OpenWindows(), ", "));
    return EXIT_FAILURE;
}

int Run(int argc, char** argv) {
    // The parser fills these through the pointers in the flags below; one that stays empty was not
    // given. They are tested from the kill checks down, so if several modes are asked for, the
    // first one tested runs.
    std::string seed;
    std::string frames;
    std::string kills;
    std::string playUntilKilled;
    std::string earningKills;
    std::string playEarning;
    const CommandLine::Program program{
        .name = "jigsaw-monkey",
        .description =
            "Plays the game offscreen at random, on failing stand-ins, until something breaks: a "
            "crash, an error in the log, or a screen that cannot be left. Or kills the game at random "
            "moments and checks that each restart has the progress of at most a second before.",
        .defaultDataFolder = "a temporary folder",
        .extraFlags = {{"--seed", "N", "Where the random play starts; by default 1", &seed},
                       {"--frames", "N", "How long to play; by default 10000", &frames},
                       {"--kills", "N", "Kill the game N times instead, and check each restart", &kills},
                       {"--play-until-killed", "SEED", "What the kill check starts: play until killed",
                        &playUntilKilled},
                       {"--earning-kills", "N",
                        "Kill the game N times, 0 to 6 frames after it began to pay, and check that each "
                        "restart has all of the payment and its record or none",
                        &earningKills},
                       {"--play-earning", "MOMENT", "What that check starts: play up to a moment that pays",
                        &playEarning}},
        .footer =
            "The same seed plays the same game. On a finding it prints the last actions and ends with 1."};
    const std::optional<CommandLine> flags = CommandLine::Parse(program, argc, argv);
    if (!flags) return EXIT_SUCCESS;

    const std::uint64_t start = Number(seed, 1);
    if (!kills.empty()) {
        // Declared here so that it outlasts the whole check, as every player and every restart
        // uses the same folder.
        const TemporaryFolder temporary;
        // On Linux this path leads to the running executable, so the players are the same build as
        // the check.
        const int lost = CheckKills("/proc/self/exe", flags->dataFolder.value_or(temporary.Path()),
                                    static_cast<int>(Number(kills, 0)), start);
        fmt::print("{} of {} restarts lost progress\n", lost, kills);
        return lost == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!earningKills.empty()) {
        const int kills = static_cast<int>(Number(earningKills, 0));
        const int faults = CheckEarningKills("/proc/self/exe", kills, start);
        fmt::print("{} of {} restarts after a payment found it torn or doubled\n", faults, kills);
        return faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!playEarning.empty()) {
        // A player mode has no folder to fall back on: without one, value() throws and main
        // reports it. The same holds for the mode below.
        PlayEarning(flags->dataFolder.value(), playEarning);
        return EXIT_SUCCESS;
    }
    if (!playUntilKilled.empty()) {
        PlayUntilKilled(flags->dataFolder.value(), Number(playUntilKilled, start));
        return EXIT_SUCCESS;
    }
    // With 0 frames the loop does not run, and the result is that nothing was found.
    return PlayMonkey(*flags, start, static_cast<std::int64_t>(Number(frames, 10'000)));
}

}  // namespace
}  // namespace jigsaw::inline driver

// Run can be named through jigsaw because both the driver namespace, which is inline, and the
// unnamed one inside it are searched.
int main(int argc, char** argv) try { return jigsaw::Run(argc, argv); } catch (const std::exception& error) {
    fmt::print(stderr, "jigsaw-monkey: {}\n", error.what());
    return EXIT_FAILURE;
}
