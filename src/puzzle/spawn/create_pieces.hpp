#pragma once

#include <span>
#include <vector>

#include "engine/di/installer.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {

/// One piece for each cell, in the cells' order, each linked to its neighbours.
std::vector<EcsEntity> CreatePuzzles(EcsWorld& world, std::span<const ModelPuzzleCellRaw> cells,
                                     const IStrategyAdjacentIndexes& adjacency);
/// The pieces beside it in the picture, in the order of the strategy's directions. `entities` are in the
/// order of their indexes.
std::vector<EcsEntity> GetNeighbours(EcsEntity entityPuzzle,
                                     const IStrategyAdjacentIndexes& strategyAdjacentIndexes,
                                     std::span<const EcsEntity> entities);

/// Creates the level's pieces and gives them their order in the tray.
struct InstallerSystemsPuzzleCore : FeatureInstaller<InstallerSystemsPuzzleCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
