// Killing the real game at random moments of play, and checking what each restart finds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace jigsaw::inline driver {

class GameDriver;

/// What the player would mind losing: the coins, what was bought and the saved boards, as one line.
std::string SavedProgress(GameDriver& game);

/// What a start of the game on a folder that a killed player left found, and the errors that it logged.
struct Restarted {
    std::string found;
    std::vector<std::string> errors;
};

/// Starts the game in this process on the folder, after `prepare` has set up the driver, reads what it found
/// with `read` once the start-up is over, and quits.
Restarted RestartOn(const std::filesystem::path& dataFolder, const std::function<void(GameDriver&)>& prepare,
                    const std::function<std::string(GameDriver&)>& read);

/// Plays at random on the folder and writes a line to standard output after every frame, for the kill check
/// to read: "frame N" once the game's start is over, and "progress N TEXT" whenever `SavedProgress` changes.
void PlayUntilKilled(const std::filesystem::path& dataFolder, std::uint64_t seed);

/// Starts `player` (this program, made to run `PlayUntilKilled`) `kills` times on the folder, kills it with
/// SIGKILL at a random moment, and starts the game again to see that it has the progress of at most a second
/// before. Answers the number of restarts that lost more, and says why on standard error.
int CheckKills(const std::filesystem::path& player, const std::filesystem::path& dataFolder, int kills,
               std::uint64_t seed);

}  // namespace jigsaw::inline driver
