/*
 * Restarts the running level by way of its start screen. A request makes the system clear the
 * saved progress of this level and set-up, leave the set-up in the scene graph and trigger the
 * restart state. The action of that state then opens the start screen with the set-up it receives
 * as a graph parameter. The steps depend on this order, since the action sees only what the graph
 * holds.
 */
#include "features/game_screen/puzzle_restart.hpp"

#include <stdexcept>
#include <utility>

#include "app/support/graph_states.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/records/command_clear_level_progress.hpp"
#include "features/start/key_scene_game.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "puzzle/play/level.hpp"
#include "ui/navigation/scene_graph.hpp"

namespace jigsaw::inline features {
namespace {

// The graph knows the variable by this text alone, so a change here must be matched in the graph.
constexpr auto VariableOptionsSetupPuzzle = "optionsSetupPuzzle";
constexpr auto PlacementRestart = "dialog_settings_game_menu";

class SystemPuzzleRestart final : public IEcsSystem {
public:
    SystemPuzzleRestart(EcsWorld& world, IExecutorGraphStates& executorGraphStates,
                        ICommandClearLevelProgress& commandClearLevelProgress)
        : _world(world),
          _executorGraphStates(executorGraphStates),
          _commandClearLevelProgress(commandClearLevelProgress) {}

    // Consumes the requests, so each one leads to one restart.
    void OnUpdate(float) override {
        for (const RequestPuzzleRestart& request : _world.Consume<RequestPuzzleRestart>()) {
            (void)request;
            Restart();
        }
    }

private:
    void Restart() {
        const Handle<IContainerGraphStates> graph = _executorGraphStates.GetGraphStatesScene();
        // Level and graph are handled independently: without a graph the progress is still
        // cleared, and without a level the restart state is still triggered, though no set-up is
        // stored for it.
        if (const EcsEntity level = FindLevel(_world)) {
            const auto& config = level.Get<ComponentConfigLevel>();
            // Progress is cleared for the pair of level and set-up, so the set-up has to be passed
            // along with the id.
            _commandClearLevelProgress.ClearStatePuzzleInProgress(config.levelId, config.optionsSetupPuzzle);
            // The start screen offers the set-up just cleared, not the last one finished.
            if (graph) graph->SetVariableValue(VariableOptionsSetupPuzzle, config.optionsSetupPuzzle);
        }
        // Comes last, after the progress is cleared and the variable set, because the state's
        // action may read both.
        if (graph) graph->TriggerState(KeyStateSceneGame::StateGameRestart);
    }

    EcsWorld& _world;
    IExecutorGraphStates& _executorGraphStates;
    ICommandClearLevelProgress& _commandClearLevelProgress;
};

/// The restart state's action: the level's start screen, from which the player begins it afresh.
class ActionOpenLevelRestart final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionOpenLevelRestart>& fields) {
        fields("optionsScreenStartPuzzle", &ActionOpenLevelRestart::_optionsScreenStartPuzzle);
        fields("modelLevelParameter", &ActionOpenLevelRestart::_modelLevelParameter);
        fields("optionsSetupPuzzleParameter", &ActionOpenLevelRestart::_optionsSetupPuzzleParameter);
    }

    void Inject(Injector& inject) override { inject(_commandShowScreenStartPuzzle); }

private:
    Task<bool> Invoke() override {
        // The command is a plain pointer that may stay null, and it is tested when the action
        // runs, so a scene without a start screen fails only on an actual restart.
        if (!_commandShowScreenStartPuzzle)
            throw std::logic_error("There is no start screen to restart the level on");
        // Works on a copy, so the configured options keep their own values and the set-up carried
        // over belongs to this one call.
        OptionsScreenStartPuzzle options = _optionsScreenStartPuzzle;
        options.setupCarried = _optionsSetupPuzzleParameter.Value();
        // The action stays unfinished until the command has completed.
        co_await _commandShowScreenStartPuzzle->Invoke(_modelLevelParameter.Value(), std::move(options),
                                                       PlacementStartPuzzle{.placement = PlacementRestart});
        co_return true;
    }

    OptionsScreenStartPuzzle _optionsScreenStartPuzzle;
    GraphParameter<ModelLevel> _modelLevelParameter;
    /// The set-up that was cleared, which the start screen offers again.
    GraphParameter<OptionsSetupPuzzle> _optionsSetupPuzzleParameter;
    // Not owned; filled by `Inject` before the action can use it.
    ICommandShowScreenStartPuzzle* _commandShowScreenStartPuzzle = nullptr;
};

JIGSAW_TYPE(ActionOpenLevelRestart);

}  // namespace

void InstallerSystemsGamePuzzleRestart::InstallBindings(Container& container) {
    BindSystem<SystemPuzzleRestart>(container);
}

}  // namespace jigsaw::inline features
