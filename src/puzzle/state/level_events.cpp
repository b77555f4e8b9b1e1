/*
 * Turns the state of the puzzle in play into calls on `IServiceLevelEvents`. The start is
 * announced once on awake, the completion when the level carries its signal, and the steps in
 * between when a progress change crosses the next threshold. All three take their figures from the
 * progress entity, which must exist before they awake. The completion handler also writes the
 * final progress and removes the saved board, work that the regular save leaves to it.
 */
#include "puzzle/state/level_events.hpp"

#include <optional>

#include "ecs/world/bind_systems.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline puzzle {
namespace {

// Gives a copy, so handlers that change the stored progress do not alter what is being announced.
// Empty when there is no progress entity.
std::optional<StateLevelProgress> FindProgress(EcsWorld& world) {
    const EcsEntity entity = FindSingle(world.Filter().With<MarkerProgressState>(), "entityProgressState");
    return entity ? std::optional(entity.Get<MarkerProgressState>().state) : std::nullopt;
}

class InitializerEventLevelStarted final : public IEcsInitializer {
public:
    InitializerEventLevelStarted(EcsWorld& world, IServiceLevels& levels, IServiceLevelEvents& events)
        : _world(world), _levels(levels), _events(events) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        const auto progress = level ? FindProgress(_world) : std::nullopt;
        if (!progress) return;
        const auto& [options, levelId] = level.Get<ComponentConfigLevel>();
        // A level without a start place is announced with the default one.
        _events.StartLevel(_levels.GetModelLevel(levelId), options, *progress,
                           level.GetOrDefault<ComponentLevelStartPlace>().Placement);
    }

private:
    EcsWorld& _world;
    IServiceLevels& _levels;
    IServiceLevelEvents& _events;
};

/// Records a completion and announces it in one frame: the level's progress, the end of its saved board and
/// whatever the handlers pay are all set before a save pass can begin, so that no pass takes some without the
/// rest. The progress goes first, as handlers count the completed levels.
class SystemEventLevelCompleted final : public IEcsSystem {
public:
    SystemEventLevelCompleted(EcsWorld& world, IServiceLevels& levels, IServiceLevelEvents& events,
                              IServiceLevelProgress& progress, IServicePuzzleState& boards)
        : _world(world),
          _completed(world.Filter().With<MarkerLevel, SignalPuzzleComplete>()),
          _levels(levels),
          _events(events),
          _progress(progress),
          _boards(boards) {}

    void OnUpdate(float) override {
        const EcsEntity level = _completed.First();
        const auto progress = level ? FindProgress(_world) : std::nullopt;
        // Reached without a completed level as well as without progress. In both cases nothing is
        // recorded or announced.
        if (!progress) return;
        const auto& [options, levelId] = level.Get<ComponentConfigLevel>();
        // The state already has its completed form here: progress, time and opening count are back
        // at 0, and the finished run's time and count are in the "last" fields.
        _progress.SetStateProgress(levelId, *progress);
        _boards.RemoveStatePuzzle(levelId, options);
        _events.CompleteLevel(_levels.GetModelLevel(levelId), options, *progress);
    }

private:
    EcsWorld& _world;
    EcsFilter _completed;
    IServiceLevels& _levels;
    IServiceLevelEvents& _events;
    IServiceLevelProgress& _progress;
    IServicePuzzleState& _boards;
};

/// The next share of the puzzle, in percent, whose reaching is announced.
struct MarkerLevelStepSolved {
    int nextEventSendStep = 0;
};

/// A change that crosses several steps announces only the first.
class SystemEventLevelStepSolved final : public IEcsSystem {
public:
    SystemEventLevelStepSolved(EcsWorld& world, IServiceLevels& levels, IServiceLevelEvents& events)
        : _world(world),
          _steps(world.Filter().With<MarkerLevelStepSolved>()),
          _levels(levels),
          _events(events) {}

    void OnAwake() override {
        if (const EcsEntity progress = _world.Filter().With<MarkerProgressState>().First()) {
            // Starts from the progress already made, so that a resumed puzzle does not announce
            // old steps again. At 0.42 the next step is 45.
            _world.CreateEntity(
                MarkerLevelStepSolved{StepAfter(progress.Get<MarkerProgressState>().state.progress)});
        } else {
            RirEreruv::Exception("Couldn't initialize system, entityProgressState doesn't exist");
        }
    }

    void OnUpdate(float) override {
        const EcsEntity entity = FindSingle(_steps, "entityStepSolved");
        if (!entity) return;
        const int step = entity.Get<MarkerLevelStepSolved>().nextEventSendStep;
        const float threshold = static_cast<float>(step) / 100;
        for (const auto& [before, after] : _world.Published<EventStateProgressChanged>()) {
            // Passes when the threshold lies between the two values, ends included. With step 5, a
            // change from 0.04 to 0.17 passes, as 0.05 lies between them. A completion sets
            // progress to 0, so it does not pass here and is announced by
            // `SystemEventLevelCompleted` alone.
            if (threshold < before.progress || after.progress < threshold) continue;
            // Counted from the new progress, not from the old step: after the change to 0.17 it is
            // 20, and steps 10 and 15 are skipped. The step is never lowered when progress falls,
            // so it is not announced twice.
            entity.Get<MarkerLevelStepSolved>().nextEventSendStep = StepAfter(after.progress);
            if (const EcsEntity level = FindLevel(_world)) {
                const auto& [options, levelId] = level.Get<ComponentConfigLevel>();
                _events.CompletePartLevel(_levels.GetModelLevel(levelId), options, after, step);
            }
        }
    }

private:
    static constexpr int SendEventStep = 5;

    // Rounds down to a multiple of 5 and adds 5, so the result is above the given share: 0 gives
    // 5, and 0.12 gives 5 * 2 + 5 = 15. A full 1 gives 105, a threshold that progress cannot
    // reach.
    static int StepAfter(float progress) {
        return SendEventStep * TruncateToInt(Clamp01(progress) * 100 / SendEventStep) + SendEventStep;
    }

    EcsWorld& _world;
    EcsFilter _steps;
    IServiceLevels& _levels;
    IServiceLevelEvents& _events;
};

}  // namespace

void InstallerSystemsLevelEvents::InstallBindings(Container& container) {
    BindSystems<InitializerEventLevelStarted, SystemEventLevelCompleted, SystemEventLevelStepSolved>(
        container);
}

}  // namespace jigsaw::inline puzzle
