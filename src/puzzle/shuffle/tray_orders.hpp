// The two logics of the shuffle. Each answers whether it succeeded, and either way leaves every piece in the
// list exactly once.
#pragma once

#include <span>
#include <vector>

#include "puzzle/shuffle/islands.hpp"
#include "puzzle/shuffle/service_shuffle.hpp"

namespace jigsaw::inline puzzle {

/// Keeps clusters of matching pieces side by side, and numbers them in `ComponentPuzzleShuffleGroupIndex`.
/// Fails without a usable entry for this many pieces.
bool ShuffleByGroup(std::vector<EcsEntity>& items, std::span<const ConfigSortByGroup> entries,
                    IServicePuzzleGroup& groups);

/// Fails when there is no order in which no piece follows a neighbour.
bool ShufflePuzzleNotMatch(std::vector<EcsEntity>& items);

}  // namespace jigsaw::inline puzzle
