/*
 * Detects that the puzzle is whole and leads the scene to its final screen. A change of progress
 * makes the first system compare the groups with the level's piece count and put a signal on the
 * level; a second system answers the signal by storing the progress in the scene's graph and
 * triggering the completion state. That state's action then shows the final screen from the
 * graph's values, one of which was stored when the scene awoke.
 */
#include "features/game_screen/puzzle_complete.hpp"

#include "app/support/graph_states.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "features/finish/final_screen.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "ui/navigation/scene_graph.hpp"

namespace jigsaw::inline features {
namespace {

// Looks at the groups only in a frame with a progress change, so a join that raises no such event
// is not noticed here.
class SystemPuzzleCompleted final : public IEcsSystem {
public:
    explicit SystemPuzzleCompleted(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        if (_world.Published<EventStateProgressChanged>().IsEmpty()) return;
        const IContainerPuzzlesGroups* container = FindGroups(_world);
        // The level is looked up only if the groups exist, so the single test below covers both
        // and `container` can be dereferenced after it.
        const EcsEntity level = container ? FindLevel(_world) : EcsEntity();
        if (!level) return;

        const std::vector<GroupPuzzles>& groups = container->GetGroups();
        // Both halves matter. In a level of 54 pieces, one group of 54 completes it, while a lone
        // group of 50 does not. The size test also guards the access to element 0.
        if (groups.size() == 1 &&
            groups[0]->Count() == level.Get<ComponentLevelCountPuzzles>().CountPuzzles) {
            level.Set<SignalPuzzleComplete>();
        }
    }

private:
    EcsWorld& _world;
};

/// Hands the scene's graph the level, which it passes to the final screen when the puzzle is complete.
class InitializerGraphValues final : public IEcsInitializer {
public:
    InitializerGraphValues(EcsWorld& world, IExecutorGraphStates& executor, IServiceLevels& levels)
        : _world(world), _executor(executor), _levels(levels) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        const Handle<IContainerGraphStates> graph = _executor.GetGraphStatesScene();
        // Without a level or a graph the variable stays unset; nothing here tries again later.
        if (!level || !graph) return;
        graph->SetVariableValue("modelLevel",
                                _levels.GetModelLevel(level.Get<ComponentConfigLevel>().levelId));
    }

private:
    EcsWorld& _world;
    IExecutorGraphStates& _executor;
    IServiceLevels& _levels;
};

/// Runs after the level's completion was recorded, so that the final screen finds the reward paid.
class SystemSceneGamePuzzleCompleted final : public IEcsSystem {
public:
    SystemSceneGamePuzzleCompleted(EcsWorld& world, IExecutorGraphStates& executor)
        : _completed(world.Filter().With<MarkerLevel, SignalPuzzleComplete>()),
          _progress(world.Filter().With<MarkerProgressState>()),
          _executor(executor) {}

    // Triggers on every update that finds the signal, so it relies on the signal being removed
    // again by the cleanup bound in `InstallerSystemsPuzzleComplete`.
    void OnUpdate(float) override {
        if (_completed.IsEmpty()) return;
        const EcsEntity progress = FindSingle(_progress, "entityProgressState");
        const Handle<IContainerGraphStates> graph = _executor.GetGraphStatesScene();
        if (!progress || !graph) return;
        // Stored before the trigger, because the state entered by it reads this value for the
        // final screen.
        graph->SetVariableValue("stateLevelPuzzleProgress", progress.Get<MarkerProgressState>().state);
        graph->TriggerState("StateCompletePuzzle");
    }

private:
    EcsFilter _completed;
    EcsFilter _progress;
    IExecutorGraphStates& _executor;
};

/// The completion state's action. The final screen chooses its further reward itself.
class ActionShowScreenGamePuzzleFinal final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionShowScreenGamePuzzleFinal>& fields) {
        fields("modelLevel", &ActionShowScreenGamePuzzleFinal::_modelLevel);
        fields("stateLevelPuzzleProgress", &ActionShowScreenGamePuzzleFinal::_stateLevelPuzzleProgress);
    }

    void Inject(Injector& inject) override { inject(_command); }

private:
    // The action ends only when the command has finished. The empty last argument leaves the
    // choice of a further reward open.
    Task<bool> Invoke() override {
        co_await _command->Invoke(_modelLevel.Value(), _stateLevelPuzzleProgress.Value(), std::nullopt);
        co_return true;
    }

    GraphParameter<ModelLevel> _modelLevel;
    GraphParameter<StateLevelProgress> _stateLevelPuzzleProgress;
    Dependency<ICommandShowScreenGameFinal> _command;
};

JIGSAW_TYPE(ActionShowScreenGamePuzzleFinal);

}  // namespace

void InstallerSystemsPuzzleCompleteSceneState::InstallBindings(Container& container) {
    BindSystems<InitializerGraphValues, SystemSceneGamePuzzleCompleted>(container);
}

void InstallerSystemsPuzzleComplete::InstallBindings(Container& container) {
    // `SystemPuzzleCompleted` only sets the signal, so the two belong together: without the
    // cleanup it would stay on the level.
    BindSystems<SystemCleanup<SignalPuzzleComplete>, SystemPuzzleCompleted>(container);
}

}  // namespace jigsaw::inline features
