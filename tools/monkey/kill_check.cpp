#include "kill_check.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <iostream>
#include <random>

#include "app/startup/service_initialize_project.hpp"
#include "driver/game/game_driver.hpp"
#include "driver/game/monkey.hpp"
#include "driver/game/puzzle_player.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/puzzle_purchase/service_level_purchase.hpp"
#include "features/economy/wallet/service_wallet.hpp"
#include "features/levels/core/provider_options_setup_puzzle.hpp"
#include "features/levels/core/service_levels.hpp"
#include "puzzle/state/service_puzzle_state.hpp"
#include "storage/service_send_changes.hpp"

extern char** environ;

namespace jigsaw::inline driver {
namespace {

constexpr int FramesPerSecond = 60;

std::int64_t FramesOn(const ManualClock& clock) {
    return clock.MonotonicTicks() * FramesPerSecond / IClock::TicksPerSecond;
}

bool IsInitialized(GameDriver& game) {
    return game.Resolve<IServiceInitializeProject>().WaitInitialization().IsCompleted();
}

/// What one player process said before it died.
struct PlayerReport {
    std::int64_t lastFrame = -1;
    /// From which frame on each progress held.
    std::vector<std::pair<std::int64_t, std::string>> progress;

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
        const std::int64_t since = lastFrame - FramesPerSecond;
        std::vector<std::string> allowed;
        std::string held = before;
        for (const auto& [frame, text] : progress) {
            if (frame <= since) {
                held = text;
            } else {
                allowed.push_back(text);
            }
        }
        allowed.push_back(held);
        return allowed;
    }
};

/// A player process whose standard output is read here; its standard error goes to a file.
class PlayerProcess {
public:
    PlayerProcess(const std::filesystem::path& player, const std::filesystem::path& dataFolder,
                  std::uint64_t seed, const std::filesystem::path& logFile) {
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the player");
        _output = output[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string seedText = std::to_string(seed);
        const std::array<const char*, 6> arguments{player.c_str(),     "--data-dir",
                                                   dataFolder.c_str(), "--play-until-killed",
                                                   seedText.c_str(),   nullptr};
        const int failed = posix_spawn(&_pid, player.c_str(), &actions, nullptr,
                                       const_cast<char* const*>(arguments.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (failed != 0) throw std::runtime_error(fmt::format("{} did not start", player.string()));
    }

    ~PlayerProcess() {
        if (_pid > 0) Kill();
        close(_output);
    }

    /// Reads what it writes until the time is up or it ends. Answers whether it still runs.
    bool ReadFor(std::chrono::steady_clock::duration time, PlayerReport& report) {
        const auto end = std::chrono::steady_clock::now() + time;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            pollfd ready{.fd = _output, .events = POLLIN};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            if (poll(&ready, 1, static_cast<int>(left) + 1) <= 0) continue;
            if (!ReadSome(report)) return false;
        }
        return true;
    }

    /// How it ended, once it has.
    std::string Ending() {
        int status = 0;
        if (waitpid(_pid, &status, 0) != _pid) return "unknown";
        _pid = -1;
        if (WIFSIGNALED(status)) return fmt::format("signal {}", WTERMSIG(status));
        return fmt::format("status {}", WEXITSTATUS(status));
    }

    /// With SIGKILL, and then reads what it wrote before.
    void Kill(PlayerReport* report = nullptr) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
        while (report && ReadSome(*report)) {
        }
    }

private:
    bool ReadSome(PlayerReport& report) {
        char buffer[65536];
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count <= 0) return false;
        _pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
            report.Read(std::string_view(_pending).substr(0, end));
            _pending.erase(0, end + 1);
        }
        return true;
    }

    pid_t _pid = -1;
    int _output = -1;
    std::string _pending;
};

std::string LastLines(const std::filesystem::path& file, int count) {
    const std::string text = std::filesystem::exists(file) ? ReadFile(file) : "";
    std::size_t start = text.size();
    for (int lines = 0; start > 0 && lines <= count; --start) {
        if (text[start - 1] == '\n') ++lines;
    }
    return text.substr(start);
}

struct Restarted {
    std::string progress;
    std::vector<std::string> errors;
};

Restarted Restart(const std::filesystem::path& dataFolder) {
    Restarted restarted;
    const Subscription sink = Log::Redirect([&](const LogRecord& record) {
        if (record.level >= LogLevel::Error) restarted.errors.push_back(record.text);
    });
    GameDriver game;
    game.dataFolder = dataFolder;
    game.Start();
    game.WaitProjectInitialized();
    restarted.progress = SavedProgress(game);
    game.Quit();
    return restarted;
}

}  // namespace

std::string SavedProgress(GameDriver& game) {
    std::string text =
        fmt::format("coins {}", game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins));
    text += game.Resolve<IServiceAdsStatistics>().IsPurchasedNoAds() ? ", no ads" : "";
    int bought = 0;
    for (const StateLevelPurchase& level : game.Resolve<IServiceLevelPurchase>().GetStates())
        bought += level.purchased;
    text += fmt::format(", {} levels bought", bought);

    const auto& boards = game.Resolve<IServicePuzzleState>();
    const auto& variants = game.Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants();
    for (const std::string& levelId : boards.GetContainedLevelsIds()) {
        for (const OptionsSetupPuzzle& options : variants) {
            const StatePuzzle board = boards.GetStatePuzzle(levelId, options);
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
    const auto report = [&] {
        if (!IsInitialized(game)) return false;
        if (std::string now = SavedProgress(game); now != progress) {
            progress = std::move(now);
            std::cout << "progress " << FramesOn(game.clock) << ' ' << progress << std::endl;
        }
        return true;
    };
    // A change is told as it is made, before any save of it can be written.
    const CollectorDocumentsChanges* collector = nullptr;
    Subscription onChange;
    game.afterFrame = [&] {
        if (auto* now = &game.Resolve<CollectorDocumentsChanges>(); now != collector) {
            collector = now;
            onChange = now->OnAddedChanges.Subscribe([&] { report(); });
        }
        if (report()) std::cout << "frame " << FramesOn(game.clock) << std::endl;
    };
    game.AddSettings("store: {answer: Bought}");
    game.Start();
    game.WaitProjectInitialized();
    // Most of the time goes to what the player would mind losing: moves on a board, and purchases.
    for (;;) {
        const double roll = random.NextDouble();
        try {
            if (!game.IsRunning() || roll < 0.15) {
                monkey.Play(FramesPerSecond * 2);
            } else if (roll < 0.25) {
                const std::vector<ModelLevel> levels = game.Resolve<IServiceLevels>().GetModelsAll();
                game.OpenPuzzle({.pieces = Pieces[static_cast<std::size_t>(random.Range(0, Pieces.size()))],
                                 .rotation = random.NextDouble() < 0.5,
                                 .levelId = levels.at(static_cast<std::size_t>(random.Range(0, 6))).id});
            } else if (roll < 0.35) {
                const std::string_view product =
                    Products[static_cast<std::size_t>(random.Range(0, Products.size()))];
                game.Resolve<ICommandPurchase>().Invoke(std::string(product), {}).Forget();
                game.Seconds(0.5);
            } else {
                PuzzlePlayer player(game);
                if (random.NextDouble() < 0.5) {
                    player.Place(1);
                } else {
                    player.TakeFromTray();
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
    std::uniform_real_distribution<double> lifetime(0.2, 6);
    const TemporaryFolder logs;
    int lost = 0;
    std::string before = Restart(dataFolder).progress;
    for (int kill = 0; kill < kills; ++kill) {
        const std::filesystem::path logFile = logs.Path() / "player.log";
        PlayerReport report;
        {
            PlayerProcess process(player, dataFolder, seed + static_cast<std::uint64_t>(kill), logFile);
            const auto time = std::chrono::duration<double>(lifetime(random));
            if (!process.ReadFor(std::chrono::duration_cast<std::chrono::steady_clock::duration>(time),
                                 report)) {
                std::cerr << fmt::format("The player ended by itself, with {}, before kill {}:\n{}",
                                         process.Ending(), kill + 1, LastLines(logFile, 30));
                return lost + 1;
            }
            process.Kill(&report);
        }

        const auto [found, errors] = Restart(dataFolder);
        const std::vector<std::string> allowed = report.Allowed(before);
        const bool kept = std::ranges::find(allowed, found) != allowed.end();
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
        before = found;
    }
    return lost;
}

}  // namespace jigsaw::inline driver
