/*
 * Turns the level's cells into piece entities and fixes the order in which they first stand. On
 * awake the initializer looks up the level entity, lets the free `CreatePuzzles` build the pieces
 * and link their neighbours, and may then pass the list to the shuffle service. Each piece's place
 * in the resulting list becomes its initial order. The index of a piece, in contrast, stays that
 * of its cell, and saved boards, views and neighbour links rely on it.
 */
#include "puzzle/spawn/create_pieces.hpp"

#include "ecs/world/bind_systems.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/pieces/service_cheat_game.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/shuffle/service_shuffle.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerEntityPuzzle final : public IEcsInitializer {
public:
    InitializerEntityPuzzle(EcsWorld& world, IServiceCheatGame& serviceCheatGame,
                            IServiceShufflePuzzles& shuffle, IServiceLevelProgress& progress,
                            IServicePuzzleState& boards)
        : _world(world),
          _serviceCheatGame(serviceCheatGame),
          _shuffle(shuffle),
          _progress(progress),
          _boards(boards) {}

    void OnAwake() override {
        _filterLevel = _world.Filter().With<MarkerLevel>();
        Initialize();
    }

    void Initialize() {
        // Without a level entity no pieces are created.
        if (const EcsEntity level = FindSingle(_filterLevel, "entityLevel")) CreatePuzzles(level);
    }

    /// In the order of the tray: shuffled on the set-up's first opening, else in the cells' order until the
    /// saved board gives its own.
    void CreatePuzzles(EcsEntity level) {
        // The qualifier is needed, since the member of the same name hides the free function here.
        // The level's count must not exceed the number of cells, as `first` requires that many.
        std::vector<EcsEntity> pieces = puzzle::CreatePuzzles(
            _world,
            level.Get<ComponentLevelCellsRaw>().Cells.first(
                level.Get<ComponentLevelCountPuzzles>().CountPuzzles),
            *level.Get<ComponentLevelStrategyAdjacentIndexes>().StrategyAdjacentIndexes);
        // Must come before the numbering below. If the shuffle leaves the pieces 2, 0, 1, then
        // piece 2 gets order 0, piece 0 order 1 and piece 1 order 2.
        if (ShouldShuffle(level.Get<ComponentConfigLevel>())) _shuffle.ShuffleItems(pieces);
        for (int order = 0; const EcsEntity& piece : pieces) piece.Set(ComponentPuzzleOrderInitial{order++});
    }

private:
    /// A saved board brings its own order. A puzzle that was left before any move has none.
    bool ShouldShuffle(const ComponentConfigLevel& config) const {
        // The debug panel may keep the order of the cutting.
        if (_serviceCheatGame.CheatsEnabled() && !_serviceCheatGame.GetState().entitiesPuzzleShuffle)
            return false;
        // Either condition is enough. A puzzle opened twice that has saved pieces meets neither,
        // so its pieces stay in the cells' order.
        return _progress.GetStateProgress(config.levelId, config.optionsSetupPuzzle).countOpened < 1 ||
               !_boards.GetStatePuzzle(config.levelId, config.optionsSetupPuzzle).statesPieces;
    }

    EcsWorld& _world;
    IServiceCheatGame& _serviceCheatGame;
    IServiceShufflePuzzles& _shuffle;
    IServiceLevelProgress& _progress;
    IServicePuzzleState& _boards;
    EcsFilter _filterLevel;
};

}  // namespace

std::vector<EcsEntity> CreatePuzzles(EcsWorld& world, std::span<const ModelPuzzleCellRaw> cells,
                                     const IStrategyAdjacentIndexes& adjacency) {
    std::vector<EcsEntity> pieces;
    for (const ModelPuzzleCellRaw& cell : cells) {
        // The size before the push is the piece's place in the list, so index and position agree.
        // The index also serves as group number, which starts each piece in a group of its own.
        const int index = static_cast<int>(pieces.size());
        const EcsEntity piece = world.CreateEntity(
            MarkerPuzzle{}, ComponentPuzzleGroup{index}, ComponentBindPositionPicture{cell.positionRelative},
            ComponentPuzzleIndex{index}, ComponentPuzzleSizeAssembly{cell.sizeCellRelative},
            ComponentPuzzleIndexSort{0});
        if (adjacency.IsBorderPuzzle(index)) {
            piece.Set<ComponentPuzzleBorder>();
            piece.Set<ComponentPuzzleInBorderGroup>();
        }
        pieces.push_back(piece);
    }
    // A second pass, because a neighbour may have a higher index and not exist yet while the first
    // one runs.
    for (const EcsEntity& piece : pieces)
        piece.Set(ComponentPuzzleNeighbours{GetNeighbours(piece, adjacency, pieces)});
    return pieces;
}

std::vector<EcsEntity> GetNeighbours(EcsEntity entityPuzzle,
                                     const IStrategyAdjacentIndexes& strategyAdjacentIndexes,
                                     std::span<const EcsEntity> entities) {
    std::vector<EcsEntity> neighbours;
    // Adjacent indexes are used directly as positions, so the list must not have been shuffled yet
    // and must hold all the pieces.
    for (const int adjacent :
         strategyAdjacentIndexes.GetAdjacentIndexes(entityPuzzle.Get<ComponentPuzzleIndex>().index))
        neighbours.push_back(entities[adjacent]);
    return neighbours;
}

void InstallerSystemsPuzzleCore::InstallBindings(Container& container) {
    InstallerServiceShuffle::Install(container);
    BindSystem<InitializerEntityPuzzle>(container);
}

}  // namespace jigsaw::inline puzzle
