// Every move that changes the board updates the level's progress and saves both, within the same frame.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "levels/state_level_progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

class IContainerPuzzlesGroups;

/// The progress entity: the level's record in the set-up that is played.
struct MarkerProgressState {
    StateLevelProgress state;
};

/// On the looping timer that counts the seconds of play, over all openings of this run.
struct MarkerTimerPuzzleAssemblyTime {
    float timeSec = 0;
};

/// Is followed by a save.
struct RequestUpdateStateProgress {};
struct RequestSavePuzzleState {};

/// Completion shows as `completedCurrent`, with a progress of 0.
struct EventStateProgressChanged {
    StateLevelProgress statePrevious;
    StateLevelProgress stateNew;
};

/// The six saved components of one piece, read and written together.
struct AspectStatePuzzle {
    EcsEntity Entity;
    StatePuzzlePiece statePuzzlePiece;

    /// A component that the piece lacks reads as its default: no shuffle group is -1.
    void LoadFromStores();
    /// Adds those that the piece lacks.
    void SetToStoresFrom(const StatePuzzlePiece& state) const;
};

class IProviderProgressPuzzle {
public:
    virtual ~IProviderProgressPuzzle() = default;

    /// The share of the joins that are made: never 0, and 1 only when one group holds every piece.
    virtual float GetLevelProgress(const IContainerPuzzlesGroups& groups, int countPieces) const = 0;
};

struct InstallerSystemsPuzzleStateSave : FeatureInstaller<InstallerSystemsPuzzleStateSave> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
