#pragma once

#include <vector>

#include "engine/entity/entity.hpp"

namespace jigsaw::inline puzzle {

struct PuzzleIslands {
    /// Clusters of pieces that fit together, all of the same size.
    std::vector<std::vector<EcsEntity>> islands;
    std::vector<EcsEntity> lostItems;
};

/// Tiles the picture with randomly shaped clusters of `size` pieces, at least 1. It is greedy: it avoids
/// walling in pieces that could no longer make a cluster, and what is left over all the same is lost.
PuzzleIslands CreateIslands(const std::vector<EcsEntity>& pieces, int size);

}  // namespace jigsaw::inline puzzle
