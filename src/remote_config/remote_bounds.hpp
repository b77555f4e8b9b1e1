// The ranges that the counts of remote values are read within (see `Field::Within`). A remote text with a
// number beyond them is refused whole, and the value before it holds, as for a coin amount.
#pragma once

#include <cstddef>

namespace jigsaw::inline remote_config::remote_bounds {

/// Of pieces in a puzzle, as a size of puzzle names it.
inline constexpr double MostPieces = 10'000;
/// Of anything that is counted: finished puzzles, stories, free claims, glowing pieces.
inline constexpr double MostCount = 1'000'000;
/// Of days and hours that a remote value waits, or that a calendar holds.
inline constexpr double MostDays = 3650;
inline constexpr double MostHours = MostDays * 24;
/// Of seconds that a screen waits before it shows something.
inline constexpr double MostSeconds = 3600;
/// Of seconds of a delay or a cooldown between ads.
inline constexpr double MostDelaySeconds = MostHours * 3600;
/// A share of something, such as a wheel's chance or a part of a puzzle.
inline constexpr double MostPercent = 100;
/// What a reward may be multiplied by.
inline constexpr double MostMultiplier = 100;
/// Of a price in money, as the analytics hear of it.
inline constexpr double MostPrice = 1'000'000;
/// Of the items of a list that the game shows one by one, each a widget of its own.
inline constexpr std::size_t MostShownItems = 100;
/// Of the days of a calendar that a dialog shows at once: a month.
inline constexpr std::size_t MostCalendarDays = 31;
/// Of the sectors of a wheel.
inline constexpr std::size_t MostWheelSectors = 24;
/// Of a board's zoom, as a scale of the board that fits the screen: below it a board would all but vanish.
inline constexpr double LeastZoom = 0.1;
inline constexpr double MostZoom = 100;
/// Of a space that a layout keeps, in the layout's units: half a screen's height.
inline constexpr double MostLayoutSpace = 960;
/// Of a version of content.
inline constexpr double MostVersion = 1'000'000'000;

}  // namespace jigsaw::inline remote_config::remote_bounds
