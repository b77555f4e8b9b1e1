// The level entity, of which a puzzle's world has one. The blueprint says what is played; the cutting's atlas
// adds the rest when the world starts.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/placement_start_puzzle.hpp"
#include "puzzle/atlas/atlas.hpp"

namespace jigsaw::inline puzzle {

struct MarkerLevel {
    static void Describe(Fields<MarkerLevel>&) {}
};

struct ComponentConfigLevel {
    static void Describe(Fields<ComponentConfigLevel>& fields);

    OptionsSetupPuzzle optionsSetupPuzzle;
    std::string levelId;
};

struct ComponentLevelStartPlace {
    static void Describe(Fields<ComponentLevelStartPlace>& fields);

    PlacementStartPuzzle Placement;
};

/// For initialisers only: the first frame removes it.
struct ComponentLevelAtlas {
    std::shared_ptr<const IModelAtlasLevel> ModelAtlasLevel;
};

/// The atlas's own cells, and likewise for initialisers only.
struct ComponentLevelCellsRaw {
    std::span<const ModelPuzzleCellRaw> Cells;
};

/// In picture units, on each axis. They hold for the whole puzzle, whatever becomes of the configuration.
struct ComponentLevelTolerancePositions {
    /// From this close a dropped group is pulled onto a neighbour.
    double tolerancePositionConnect = 0;
    /// This close counts as exactly in place.
    double tolerancePositionMove = 0;
    /// From this close a group is pulled into its own place and fixed.
    double tolerancePositionBlock = 0;
};

struct ComponentLevelCountPuzzles {
    int CountPuzzles = 0;
};

struct ComponentLevelStrategyAdjacentIndexes {
    std::shared_ptr<const IStrategyAdjacentIndexes> StrategyAdjacentIndexes;
};

/// The world's level entity. Logs its absence and gives none.
EcsEntity FindLevel(EcsWorld& world);

struct InstallerSystemsLevelCore : FeatureInstaller<InstallerSystemsLevelCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
