// Killing the real game a few frames after it pays, and checking that each restart has every payment
// together with the record of what earned it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw::inline driver {

class GameDriver;

/// What the player has earned, as the saves hold it, on one line: the coins, the completed levels, the free
/// claims of the final screen, the daily and the month rewards claimed, what was bought, whether the shop's
/// coins for an ad rest, and what a rewarded ad still owes.
std::string EarnedLedger(GameDriver& game);

/// The moments at which the game pays: the last piece, the final screen's claims free and through an ad, the
/// daily and the month rewards, a level bought with coins, a pack from the store and the shop's coins for an
/// ad.
const std::vector<std::string_view>& EarningMoments();

/// With "prepare", makes the data folder from which every trial starts, and quits. With a moment, plays from
/// such a folder up to the moment and writes "checkpoint LEDGER"; from then on, after every frame, writes
/// "frame N LEDGER" and waits for a line on standard input before it goes on, so that the kill check can
/// kill it after exactly the frame that it chooses.
void PlayEarning(const std::filesystem::path& dataFolder, std::string_view moment);

/// Starts `player` (this program, made to run `PlayEarning`) `kills` times, each on a fresh copy of one
/// prepared folder, at a moment drawn in turn, and kills it with SIGKILL 0 to 6 frames after the frame in
/// which the game began to pay (0 at the first kill of each moment). Each restart must find either all of
/// what the moment earns or none of it: what the checkpoint held, or what a run that was not killed held once
/// it had settled. Answers the number of restarts that found anything else, and says why on standard error.
int CheckEarningKills(const std::filesystem::path& player, int kills, std::uint64_t seed);

}  // namespace jigsaw::inline driver
