#include "puzzle/state/restore.hpp"

#include "ecs/timers/entity_timer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/sort_order.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerPuzzleState final : public IEcsInitializer {
public:
    InitializerPuzzleState(EcsWorld& world, IServiceLevelProgress& progress, IServicePuzzleState& boards)
        : _world(world), _progress(progress), _boards(boards) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const auto& [options, levelId] = level.Get<ComponentConfigLevel>();

        StateLevelProgress state = _progress.GetStateProgress(levelId, options);
        state.completedCurrent = false;
        if (state.countOpened == 0) ++state.countStartOver;
        ++state.countOpened;
        _progress.SetStateProgress(levelId, state);

        const StatePuzzle saved = _boards.GetStatePuzzle(levelId, options);
        const StateLevelProgress progress = _progress.GetStateProgress(levelId, options);
        RestorePuzzleState(saved);
        _world.CreateEntity(MarkerProgressState{progress});

        const EcsEntity timer = ExtensionsEntityTimer::CreateEntityTimer(_world, TimeoutPuzzleTimeSec, true);
        timer.Set(MarkerTimerPuzzleAssemblyTime{progress.timeSec});
        _world.Publish(RequestSetActiveTimer{timer, true});
    }

private:
    static constexpr float TimeoutPuzzleTimeSec = 1;

    void RestorePuzzleState(const StatePuzzle& board) const {
        if (!board.statesPieces) return;
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            const int index = piece.Get<ComponentPuzzleIndex>().index;
            if (const StatePuzzlePiece* saved = board.statesPieces->TryGet(index))
                AspectStatePuzzle{piece}.SetToStoresFrom(*saved);
        }
    }

    EcsWorld& _world;
    IServiceLevelProgress& _progress;
    IServicePuzzleState& _boards;
};

/// An opened level is neither cleared nor hidden any more, and forgets set-ups that were only looked at.
class InitializerPuzzleStateCleanups final : public IEcsInitializer {
public:
    InitializerPuzzleStateCleanups(EcsWorld& world, IServiceLevelProgress& progress)
        : _world(world), _progress(progress) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const auto& [options, levelId] = level.Get<ComponentConfigLevel>();

        for (StateLevelProgress state : _progress.GetAllStatesProgress(levelId)) {
            state.clearedState = false;
            if (!ExtensionsLevelConfiguration::IsWithConfiguration(state, options) && state.progress == 0) {
                state.completedCurrent = false;
                state.timeSec = 0;
                state.countOpened = 0;
            }
            _progress.SetStateProgress(levelId, state);
        }
        _progress.SetStateHidden(levelId, false);
    }

private:
    EcsWorld& _world;
    IServiceLevelProgress& _progress;
};

class InitializerPuzzleStateGroupsSort final : public IEcsInitializer {
public:
    explicit InitializerPuzzleStateGroupsSort(EcsWorld& world) : _world(world) {}

    void OnAwake() override {
        if (!FindLevel(_world)) return;
        IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        for (const GroupPuzzles& group : groups->GetGroups()) {
            const int indexSort = group->GetFirst().Get<ComponentPuzzleIndexSort>().indexSort;
            if (indexSort != -1) groups->SetGroupIndexSort(group->IdGroup(), indexSort);
        }
        groups->SortGroups();
        RequestSiblingOrder(_world, *groups);
    }

private:
    EcsWorld& _world;
};

}  // namespace

void InstallerSystemsPuzzleStateInitialization::InstallBindings(Container& container) {
    BindSystems<InitializerPuzzleState, InitializerPuzzleStateCleanups>(container);
}

void InstallerSystemsPuzzleStateSaveGroupsSort::InstallBindings(Container& container) {
    BindSystem<InitializerPuzzleStateGroupsSort>(container);
}

}  // namespace jigsaw::inline puzzle
