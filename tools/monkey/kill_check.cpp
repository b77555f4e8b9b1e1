/*
 * Kills a copy of the program while it plays at random, then starts the game in this process on
 * the same data folder and compares what it finds with what the copy had reported. PlayUntilKilled
 * runs in the copy and writes frame and progress lines; CheckKills reads them through a
 * PlayerProcess into a PlayerReport, whose Allowed gives the acceptable texts. Both sides build
 * their text with SavedProgress, so a plain comparison of strings decides. All kills share one
 * folder, and each is judged against what the restart before it found.
 */
#include "kill_check.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <iostream>
#include <random>

#include "driver/game/game_driver.hpp"
#include "driver/game/monkey.hpp"
#include "driver/game/puzzle_player.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/serialize.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_levels.hpp"
#include "player_process.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "storage/buckets/service_send_changes.hpp"

namespace jigsaw::inline driver {
namespace {

constexpr int FramesPerSecond = 60;

// Multiplies before it divides, as integer division the other way round would drop every part of a
// second: half a second on the game's clock gives frame 30, not 0.
std::int64_t FramesOn(const ManualClock& clock) {
    return clock.MonotonicTicks() * FramesPerSecond / IClock::TicksPerSecond;
}

// Asks whether the start-up is over without waiting for it, so it can be called from within a
// frame.
bool IsInitialized(GameDriver& game) {
    return game.Resolve<IServiceInitializeProject>().WaitInitialization().IsCompleted();
}

/// What one player process said before it died.
struct PlayerReport {
    // Stays -1 when the player is killed before its start-up is over, since no frame is reported
    // until then.
    std::int64_t lastFrame = -1;
    /// From which frame on each progress held.
    std::vector<std::pair<std::int64_t, std::string>> progress;

    // Takes one whole line. In "progress 120 coins 5" the second space is at 12, so the number is
    // the three characters from 9 and the text starts at 13. A "frame" line has no second space
    // and needs none; lines of other kinds are passed over.
    void Read(std::string_view line) {
        const std::size_t space = line.find(' ', line.find(' ') + 1);
        if (line.starts_with("frame ")) {
            lastFrame = std::stoll(std::string(line.substr(6)));
        } else if (line.starts_with("progress ") && space != std::string_view::npos) {
            progress.emplace_back(std::stoll(std::string(line.substr(9, space - 9))),
                                  std::string(line.substr(space + 1)));
        }
    }

    /// What a restart may find: the progress of the player's last second, or what it began with.
    std::vector<std::string> Allowed(const std::string& before) const {
        // A second of the game's clock, counted back from the last frame reported, not a second of
        // real time. With lastFrame 130 the limit is frame 70: of progress at 60, 65 and 100, the
        // text of 65 is what still held at the limit, so 65 and 100 are allowed and 60 is not.
        const std::int64_t since = lastFrame - FramesPerSecond;
        std::vector<std::string> allowed;
        std::string held = before;
        // Relies on the entries being in the order of their frames, as the player writes them: the
        // last one at or before the limit wins.
        for (const auto& [frame, text] : progress) {
            if (frame <= since) {
                held = text;
            } else {
                allowed.push_back(text);
            }
        }
        // Added even if nothing changed, so the list is not empty; for a player that reported no
        // progress it holds just `before`.
        allowed.push_back(held);
        return allowed;
    }
};

}  // namespace

Restarted RestartOn(const std::filesystem::path& dataFolder, const std::function<void(GameDriver&)>& prepare,
                    const std::function<std::string(GameDriver&)>& read) {
    Restarted restarted;
    // Set up before the game exists, so that errors of the start-up, the reading and the quitting
    // are all gathered.
    const Subscription sink = Log::Redirect([&](const LogRecord& record) {
        if (record.level >= LogLevel::Error) restarted.errors.push_back(record.text);
    });
    GameDriver game;
    game.dataFolder = dataFolder;
    // Runs after the folder is set and before the start, which is the place for settings that the
    // start-up has to see.
    prepare(game);
    game.Start();
    game.WaitProjectInitialized();
    restarted.found = read(game);
    game.Quit();
    return restarted;
}

// The player's text and the restart's are compared whole, so anything added here must come out the
// same, and in the same order, after a reload. It must also hold no line break, because the player
// sends it as one line.
std::string SavedProgress(GameDriver& game) {
    std::string text =
        fmt::format("coins {}", game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins));
    text += game.Resolve<IServiceAdsStatistics>().IsPurchasedNoAds() ? ", no ads" : "";
    int bought = 0;
    game.Resolve<IServiceLevelPurchase>().GetStates().ForEach(
        [&bought](const StateLevelPurchase& level) { bought += level.purchased; });
    text += fmt::format(", {} levels bought", bought);

    const auto& boards = game.Resolve<IServicePuzzleState>();
    const auto& variants = game.Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants();
    for (const std::string& levelId : boards.GetContainedLevelsIds()) {
        for (const OptionsSetupPuzzle& options : variants) {
            const StatePuzzle board = boards.GetStatePuzzle(levelId, options);
            // Every level is asked for under every variant of the options, and the combinations
            // without pieces are left out.
            if (board.statesPieces) text += fmt::format(", board {} {}", levelId, ToJson(board));
        }
    }
    return text;
}

void PlayUntilKilled(const std::filesystem::path& dataFolder, std::uint64_t seed) {
    static constexpr std::array<std::string_view, 4> Products{"coins_500", "coins_1500", "disable_ads",
                                                              "no_ads_coins"};
    static constexpr std::array<int, 3> Pieces{36, 64, 100};
    GameDriver game;
    game.dataFolder = dataFolder;
    Monkey monkey(game, seed);
    // A kill in the middle of the driver's own restart would find a folder that it is rebuilding.
    monkey.restarts = false;
    RandomGenerator random(seed);
    std::string progress;
    // Answers false until the start-up is over, so that no services are read for progress before
    // then. The text is written only when it differs from the last one. std::endl flushes each
    // line at once; SIGKILL would discard whatever was still in the stream's buffer.
    const auto report = [&] {
        if (!IsInitialized(game)) return false;
        if (std::string now = SavedProgress(game); now != progress) {
            progress = std::move(now);
            std::cout << "progress " << FramesOn(game.clock) << ' ' << progress << std::endl;
        }
        return true;
    };
    // A change is told as it is made, before any save of it can be written.
    const ICollectorDocumentsChanges* collector = nullptr;
    Subscription onChange;
    game.afterFrame = [&] {
        // The collector can be another object after the game has started anew, so each frame
        // checks for that and moves the subscription to the current one.
        if (auto* now = &game.Resolve<ICollectorDocumentsChanges>(); now != collector) {
            collector = now;
            onChange = now->OnAddedChanges.Subscribe([&] { report(); });
        }
        // The progress goes out before the frame's own line, so once "frame N" has been read, the
        // changes up to N have been too.
        if (report()) std::cout << "frame " << FramesOn(game.clock) << std::endl;
    };
    game.AddSettings("store: {answer: Bought}");
    game.Start();
    game.WaitProjectInitialized();
    // Most of the time goes to what the player would mind losing: moves on a board, and purchases.
    for (;;) {
        // One roll shares out the actions: 15% free play by the monkey, 10% opening a puzzle, 10%
        // a purchase and 65% a move on the board. A game that is not running goes to the monkey
        // whatever the roll, since the other actions need a running one.
        const double roll = random.NextDouble();
        try {
            if (!game.IsRunning() || roll < 0.15) {
                monkey.Play(FramesPerSecond * 2);
            } else if (roll < 0.25) {
                const std::span<const ModelLevel> all = game.Resolve<IServiceLevels>().GetModelsAll();
                const std::vector<ModelLevel> levels(all.begin(), all.end());
                game.OpenPuzzle({.pieces = Pieces[static_cast<std::size_t>(random.Range(0, Pieces.size()))],
                                 .rotation = random.NextDouble() < 0.5,
                                 .levelId = levels.at(static_cast<std::size_t>(random.Range(0, 6))).id});
            } else if (roll < 0.35) {
                const std::string_view product =
                    Products[static_cast<std::size_t>(random.Range(0, Products.size()))];
                // The purchase is not awaited; the half second of play after it gives it frames to
                // go through, and a kill may land in the middle.
                game.Resolve<ICommandPurchase>().Invoke(std::string(product), {}).Forget();
                game.Seconds(0.5);
            } else {
                PuzzlePlayer player(game);
                if (random.NextDouble() < 0.5) {
                    player.Place(1);
                } else {
                    player.TakeFromTray();
                    // The range reaches past 0 and 1, so only about half of the drops, (1 / 1.4)
                    // squared, have both coordinates within them.
                    player.Drop({random.Range(-0.2f, 1.2f), random.Range(-0.2f, 1.2f)});
                }
            }
        } catch (const DriverError&) {
            // No puzzle is open, or a dialog stands in the way: the monkey plays on.
        }
    }
}

int CheckKills(const std::filesystem::path& player, const std::filesystem::path& dataFolder, int kills,
               std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Seconds of real time, counted from the launch, so a short life can end during the start-up.
    std::uniform_real_distribution<double> lifetime(0.2, 6);
    const TemporaryFolder logs;
    int lost = 0;
    const auto restart = [&] { return RestartOn(dataFolder, [](GameDriver&) {}, SavedProgress); };
    // What the folder holds before the first kill, against which that kill is judged.
    std::string before = restart().found;
    for (int kill = 0; kill < kills; ++kill) {
        const std::filesystem::path logFile = logs.Path() / "player.log";
        PlayerReport report;
        {
            PlayerProcess process(player,
                                  {"--data-dir", dataFolder.string(), "--play-until-killed",
                                   std::to_string(seed + static_cast<std::uint64_t>(kill))},
                                  logFile);
            const auto end = std::chrono::steady_clock::now() +
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(lifetime(random)));
            for (auto now = std::chrono::steady_clock::now(); now < end;
                 now = std::chrono::steady_clock::now()) {
                if (const std::optional<std::string> line = process.ReadLine(end - now)) report.Read(*line);
                // A player that ends before its time has failed by itself. That counts as one more
                // loss and stops the check, leaving the remaining kills untried.
                if (!process.HasEnded()) continue;
                std::cerr << fmt::format("The player ended by itself, with {}, before kill {}:\n{}",
                                         process.Ending(), kill + 1, LastLines(logFile, 30));
                return lost + 1;
            }
            // The lines still in the pipe must be read after the kill: without them the last frame
            // would be too early and the newest progress, which the restart may rightly find,
            // would not be allowed.
            process.Kill();
            while (const std::optional<std::string> line = process.ReadLine({})) report.Read(*line);
        }

        const auto [found, errors] = restart();
        const std::vector<std::string> allowed = report.Allowed(before);
        const bool kept = std::ranges::find(allowed, found) != allowed.end();
        // An error in the log counts even if the progress was kept, so the line below can say
        // "kept" for a kill that was counted. A kill adds at most one.
        if (!kept || !errors.empty()) {
            ++lost;
            std::cerr << fmt::format("Kill {} at frame {}: the restart found\n  {}\n", kill + 1,
                                     report.lastFrame, found);
            if (!kept)
                std::cerr << fmt::format("but the last second had\n  {}\n", fmt::join(allowed, "\n  "));
            for (const std::string& error : errors) std::cerr << "and logged: " << error << '\n';
            std::cerr << "The player's log ended:\n" << LastLines(logFile, 10);
        }
        std::cerr << fmt::format("kill {}/{}: {} frames, {}\n", kill + 1, kills, report.lastFrame,
                                 kept ? "kept" : "LOST");
        // Taken over after a loss too, so that one loss is not counted again at the next kill.
        before = found;
    }
    return lost;
}

}  // namespace jigsaw::inline driver
