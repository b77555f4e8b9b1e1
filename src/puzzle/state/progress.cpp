/*
 * Keeps the progress of the puzzle in play up to date and saves it together with the board. Four
 * small systems watch for turns, merges, attachments and alignments made by the player, and each
 * publishes `RequestUpdateStateProgress`. `SystemUpdateEntitiesProgress` answers it by recomputing
 * the state on the progress entity, and then publishes `RequestSavePuzzleState`, on which
 * `SystemSavePuzzleState` stores progress and pieces. Changes that come from rebuilding a saved
 * board are filtered out at the start of this chain, as they would only save what was just loaded.
 * `AspectStatePuzzle` converts between a piece's components and its saved form.
 */
#include "puzzle/state/progress.hpp"

#include <algorithm>

#include "ecs/input/drag.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline puzzle {
namespace {

// The test for emptiness is needed, since `none_of` is true for an empty range. One initial
// happening holds back the whole batch: two turns of which one is initial give false.
template <class Happenings, class IsInitial>
bool AnyAndNoneInitial(const Happenings& happenings, IsInitial isInitial) {
    return happenings.begin() != happenings.end() && std::ranges::none_of(happenings, isInitial);
}

/// A turn taken over, unless it only rebuilds a saved board.
class SystemRequestSavePuzzleStateOnRotation final : public IEcsSystem {
public:
    explicit SystemRequestSavePuzzleStateOnRotation(EcsWorld& world)
        : _world(world), _turned(world.Filter().With<SignalSyncedPuzzleRotation>()) {}

    void OnUpdate(float) override {
        if (AnyAndNoneInitial(_turned, [](const EcsEntity& piece) {
                return piece.Get<SignalSyncedPuzzleRotation>().Initial;
            }))
            _world.Publish<RequestUpdateStateProgress>();
    }

private:
    EcsWorld& _world;
    EcsFilter _turned;
};

class SystemRequestSavePuzzleStateOnMerge final : public IEcsSystem {
public:
    explicit SystemRequestSavePuzzleStateOnMerge(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // `InitialMerge` is passed as a pointer to member, which the algorithm reads from each
        // event.
        if (AnyAndNoneInitial(_world.Scheduled<EventGroupsMerged>(), &EventGroupsMerged::InitialMerge))
            _world.Publish<RequestUpdateStateProgress>();
    }

private:
    EcsWorld& _world;
};

/// A group put into the board or the tray. A drop whose piece still moves counts at once, where it will
/// rest, so that ending the game before it lands loses nothing.
class SystemRequestSavePuzzleStateOnScrollAttach final : public IEcsSystem {
public:
    explicit SystemRequestSavePuzzleStateOnScrollAttach(EcsWorld& world)
        : _world(world),
          _droppedMoving(world.Filter().With<ComponentInputTargetWaitToAttach, SignalPointerDragEnd>()) {}

    void OnUpdate(float) override {
        const bool attached =
            AnyAndNoneInitial(_world.Scheduled<EventPuzzleGroupAttachedToZone>(), [](const auto& event) {
                // The mark for an initial attachment sits on the moved piece, not on the event.
                return event.EntityPuzzleMoved.template Has<SignalInputZoneInitialAttach>();
            });
        // The awaited zone and position of such a moving piece are what `AnyOnBoard` and
        // `LoadFromStores` look at, so the save already holds its destination.
        if (attached || !_droppedMoving.IsEmpty()) _world.Publish<RequestUpdateStateProgress>();
    }

private:
    EcsWorld& _world;
    EcsFilter _droppedMoving;
};

class SystemRequestSavePuzzleStateOnAlign final : public IEcsSystem {
public:
    explicit SystemRequestSavePuzzleStateOnAlign(EcsWorld& world)
        : _world(world),
          _aligned(
              world.Filter().With<SignalPuzzleAlignedOnAssembly>().Without<SignalPuzzleAlignedInitially>()) {}

    void OnUpdate(float) override {
        // Does not use `AnyAndNoneInitial`, because here an alignment without any merge must
        // count. A merge from rebuilding the board still holds the request back.
        if (!_aligned.IsEmpty() &&
            std::ranges::none_of(_world.Scheduled<EventGroupsMerged>(), &EventGroupsMerged::InitialMerge))
            _world.Publish<RequestUpdateStateProgress>();
    }

private:
    EcsWorld& _world;
    EcsFilter _aligned;
};

class SystemSavePuzzleTime final : public IEcsSystem {
public:
    explicit SystemSavePuzzleTime(EcsWorld& world)
        : _finished(world.Filter().With<MarkerTimerPuzzleAssemblyTime, SignalTimerFinished>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity timer : _finished) {
            // Adds to the total, so each finished run of the timer counts: 40 s followed by 20 s
            // gives 60. `GetStateProgressNew` copies this total into the progress, so time still
            // running on the timer is not in it.
            timer.Get<MarkerTimerPuzzleAssemblyTime>().timeSec += timer.Get<MarkerTimer>().ElapsedTimeSec;
        }
    }

private:
    EcsFilter _finished;
};

class ProviderProgressPuzzle final : public IProviderProgressPuzzle {
public:
    float GetLevelProgress(const IContainerPuzzlesGroups& groups, int countPieces) const override {
        const int steps = GetStepsCompleted(groups.GetGroups(), countPieces);
        // No step yet still gives 0.01, which tells a puzzle with pieces on the board from an
        // untouched one. The caller has made sure that something lies there or is on its way.
        return steps == 0 ? ProgressBegun : static_cast<float>(steps) / static_cast<float>(countPieces);
    }

private:
    static constexpr float ProgressBegun = 0.01f;

    /// The first join counts both of its pieces.
    static int GetStepsCompleted(const std::vector<GroupPuzzles>& groups, int countPieces) {
        // One group means that all pieces are joined. The share is then n / n, exactly 1, which
        // the test for completion compares with.
        if (groups.size() == 1) return countPieces;
        int joins = 0;
        bool anyOnBoard = false;
        for (const GroupPuzzles& group : groups) {
            // A group of n pieces took n - 1 joins, and an empty one must not count as -1. Of 36
            // pieces, a group of 3 and a group of 2 give 2 + 1 = 3 joins, or 4 steps with a piece
            // on the board, and 4 / 36 is about 0.11.
            joins += std::max(group->Count() - 1, 0);
            anyOnBoard = anyOnBoard || AnyPuzzleOnAssembly(*group);
        }
        return anyOnBoard && joins > 0 ? joins + 1 : joins;
    }

    static bool AnyPuzzleOnAssembly(const IModelGroupPuzzles& group) {
        return std::ranges::any_of(group.GetPuzzles(), &EcsEntity::Has<ComponentPuzzleOnAssembly>);
    }
};

class SystemUpdateEntitiesProgress final : public IEcsSystem {
public:
    SystemUpdateEntitiesProgress(EcsWorld& world, IProviderProgressPuzzle& providerProgress)
        : _world(world), _providerProgress(providerProgress) {}

    void OnUpdate(float) override {
        // Takes all waiting requests together, so a turn and a merge in one pass lead to a single
        // update and save.
        if (!_world.Requests<RequestUpdateStateProgress>().ConsumeAll()) return;
        UpdateEntities();
        // Sent even if progress stayed the same, since a piece may have moved or turned without a
        // join, and that has to be saved too.
        _world.Publish<RequestSavePuzzleState>();
    }

private:
    static constexpr float ToleranceProgressChanged = 0.00001f;

    void UpdateEntities() {
        const EcsEntity entity = FindSingle(_world.Filter().With<MarkerProgressState>(), "entityProgress");
        if (!entity) return;
        StateLevelProgress& state = entity.Get<MarkerProgressState>().state;
        // A finished state is left alone. Computing it again would move the opening count, already
        // 0, over the one kept for the finished run.
        if (state.completedCurrent) return;

        // The new state is computed from a copy before the exchange, so `previous` holds the old
        // values in full.
        const StateLevelProgress previous = std::exchange(state, GetStateProgressNew(state));
        // Completion is tested separately because it sets progress to 0: from a previous 0 the
        // difference would be 0 and the event would be missed.
        if (state.completedCurrent ||
            std::abs(state.progress - previous.progress) > ToleranceProgressChanged) {
            _world.Raise(EventStateProgressChanged{previous, state});
        }
    }

    StateLevelProgress GetStateProgressNew(StateLevelProgress state) const {
        const EcsFilter timers = _world.Filter().With<MarkerTimerPuzzleAssemblyTime>();
        if (const EcsEntity timer = FindSingle(timers, "entityAssemblyTime")) {
            // Replaces the time instead of adding to it, so the timer entity must carry the whole
            // total. Without a timer the earlier time stays.
            state.timeSec = timer.Get<MarkerTimerPuzzleAssemblyTime>().timeSec;
        }
        state.progress = GetProgress();
        // An exact comparison works here, as a full puzzle divides a number by itself.
        if (state.progress == 1) {
            // Moves the finished run aside and readies the state for the next one: 600 s in 3
            // openings become the "last" values, with 0 in their place. An opening count of 0 is
            // also what makes the next set-up shuffle its pieces.
            state.timeSecLast = std::exchange(state.timeSec, 0);
            state.countOpenedLast = std::exchange(state.countOpened, 0);
            state.progress = 0;
            state.clearedState = false;
            state.completedCurrent = true;
            state.everCompleted = true;
        }
        return state;
    }

    float GetProgress() const {
        // With nothing on the board progress is 0, even if pieces are joined in the tray. The
        // missing groups or level below give 0 as well, not the 0.01 of a puzzle begun.
        if (!AnyOnBoard()) return 0;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return 0;
        const EcsEntity level = FindLevel(_world);
        if (!level) return 0;
        const int countPieces = level.Get<ComponentConfigLevel>().optionsSetupPuzzle.CountPieces();
        return _providerProgress.GetLevelProgress(*groups, countPieces);
    }

    /// A piece dropped on the board that is still on its way counts as lying there.
    bool AnyOnBoard() const {
        if (!_world.Filter().With<MarkerPuzzle, ComponentPuzzleOnAssembly>().IsEmpty()) return true;
        return std::ranges::any_of(
            _world.Filter().With<MarkerPuzzle, ComponentInputZoneAwaited>(), [](const EcsEntity& piece) {
                return piece.Get<ComponentInputZoneAwaited>().zoneId == KeyZoneInput::ZoneInputAssembly;
            });
    }

    EcsWorld& _world;
    IProviderProgressPuzzle& _providerProgress;
};

/// Saves the board and the progress of a puzzle under way.
class SystemSavePuzzleState final : public IEcsSystem {
public:
    SystemSavePuzzleState(EcsWorld& world, IServiceLevelProgress& progress, IServicePuzzleState& boards)
        : _world(world), _progress(progress), _boards(boards) {}

    void OnUpdate(float) override {
        if (!_world.Requests<RequestSavePuzzleState>().ConsumeAll()) return;
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const EcsEntity progress = FindSingle(_world.Filter().With<MarkerProgressState>(), "entityProgress");
        if (!progress) return;

        const auto& [options, levelId] = level.Get<ComponentConfigLevel>();
        const StateLevelProgress& state = progress.Get<MarkerProgressState>().state;
        // A completion is recorded where it is announced, in the frame that pays for it.
        if (state.completedCurrent) return;
        _progress.SetStateProgress(levelId, state);
        _boards.SetStatePuzzle(levelId, GetNewStatePuzzle(levelId, options));
    }

private:
    StatePuzzle GetNewStatePuzzle(const std::string& levelId, const OptionsSetupPuzzle& options) const {
        // Starts from the stored board, so that whatever is not overwritten below is kept.
        StatePuzzle board = _boards.GetStatePuzzle(levelId, options);
        // `SetStatePuzzle` receives only the level's id, so the board itself has to carry the
        // set-up it belongs to.
        board.cuttingId = options.cuttingId;
        board.modeRotation = options.modeRotation;
        // From the first save on the pieces are present, and the next opening restores their order
        // instead of shuffling.
        if (!board.statesPieces) board.statesPieces.emplace();
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            // Filed under the piece's index, which is the same in every session, whereas the order
            // in which the filter gives the pieces does not matter.
            AspectStatePuzzle aspect{piece};
            aspect.LoadFromStores();
            (*board.statesPieces)[piece.Get<ComponentPuzzleIndex>().index] = aspect.statePuzzlePiece;
        }
        return board;
    }

    EcsWorld& _world;
    IServiceLevelProgress& _progress;
    IServicePuzzleState& _boards;
};

}  // namespace

void AspectStatePuzzle::LoadFromStores() {
    // The values are matched by position, so their order must follow the fields of
    // `StatePuzzlePiece`. A component the piece lacks is saved with its default value.
    statePuzzlePiece = {Entity.GetOrDefault<ComponentPuzzleOrderInitial>(),
                        Entity.GetOrDefault<ComponentPositionAssembly>(),
                        Entity.GetOrDefault<ComponentInputZoneContainedIn>(),
                        Entity.GetOrDefault<ComponentPuzzleIndexSort>(),
                        Entity.GetOrDefault<ComponentPuzzleRotation>(),
                        Entity.GetOrDefault<ComponentPuzzleShuffleGroupIndex>()};
    // A dropped piece still on its way is kept where the drop sends it.
    if (const auto* awaited = Entity.TryGet<ComponentInputZoneAwaited>();
        awaited && !awaited->zoneId.empty()) {
        // Zone and position are replaced together, since a position belongs to the zone it was
        // taken for.
        statePuzzlePiece.componentPositionAssembly = {awaited->positionAssembly};
        statePuzzlePiece.componentInputZoneContainedIn = {awaited->zoneId};
    }
}

void AspectStatePuzzle::SetToStoresFrom(const StatePuzzlePiece& state) const {
    // Writes all six components, including those saved as defaults, so a restored piece has them
    // even if it lacked some when it was saved.
    Entity.Set(state.componentOrderInitial);
    Entity.Set(state.componentPositionAssembly);
    Entity.Set(state.componentInputZoneContainedIn);
    Entity.Set(state.componentPuzzleIndexSort);
    Entity.Set(state.componentPuzzleRotation);
    Entity.Set(state.ComponentPuzzleShuffleGroupIndex);
}

void InstallerSystemsPuzzleStateSave::InstallBindings(Container& container) {
    // Listed in the order in which a change travels: the requests, the time, the progress, then
    // the save.
    BindSystems<SystemRequestSavePuzzleStateOnRotation, SystemRequestSavePuzzleStateOnMerge,
                SystemRequestSavePuzzleStateOnScrollAttach, SystemRequestSavePuzzleStateOnAlign,
                SystemSavePuzzleTime, SystemUpdateEntitiesProgress, SystemSavePuzzleState>(container);
    container.Bind<ProviderProgressPuzzle>().As<IProviderProgressPuzzle>();
}

}  // namespace jigsaw::inline puzzle
