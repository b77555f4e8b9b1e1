/*
 * Greets a player who comes back to a puzzle. The first system boils the pause and resume events
 * of a frame down to a single RequestNavigateWelcomeBack, and the second consumes that request and
 * runs the dialog. The request held in the world is their only link. While the dialog is up the
 * scene's state graph is put in the pause state, and the answer decides whether the game then ends
 * or plays on.
 */
#include "features/game_screen/welcome_back.hpp"

#include <exception>

#include "app/startup/service_app_pause.hpp"
#include "app/support/graph_states.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/errors.hpp"
#include "features/start/key_scene_game.hpp"
#include "levels/service_levels.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "ui/navigation/scene_graph.hpp"

namespace jigsaw::inline features {
namespace {

/// A frame whose pauses and resumes come to a resume, or cancel out, is a return.
class SystemListenPausePlayer final : public IEcsSystem {
public:
    explicit SystemListenPausePlayer(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const auto& events = _world.Published<EventEcsAppPausePlayer>();
        // Needed because an empty frame also sums to 0, which would count as a return below.
        if (events.IsEmpty()) return;
        int sum = 0;
        for (const EventEcsAppPausePlayer& event : events) sum += event.StatePause ? 1 : -1;
        // A pause followed by a resume gives 1 - 1 = 0 and a lone resume gives -1, so both ask for
        // the greeting. A lone pause gives 1 and does not.
        if (sum <= 0) _world.Publish(RequestNavigateWelcomeBack{});
    }

private:
    EcsWorld& _world;
};

class SystemAppPausePlayer final : public IEcsSystem {
public:
    SystemAppPausePlayer(EcsWorld& world, IExecutorGraphStates& executorGraphStates,
                         ICommandShowDialogFocusExpand* commandShowDialogFocusExpand,
                         IServiceLevels& serviceLevels)
        : _world(world),
          _executorGraphStates(executorGraphStates),
          _command(commandShowDialogFocusExpand),
          _serviceLevels(serviceLevels),
          _levels(world.Filter().With<MarkerLevel, ComponentConfigLevel>()),
          _progress(world.Filter().With<MarkerProgressState>()) {}

    void OnUpdate(float) override {
        // Without a ready interstitial a return is simply let go.
        if (!_world.Requests<RequestNavigateWelcomeBack>().ConsumeAll() || !_command || !_command->IsReady())
            return;
        // Not awaited, so the dialog runs on across frames while this update returns at once. The
        // null check above also covers Greet, which uses the command without testing it.
        Greet().Forget();
    }

private:
    Task<> Greet() {
        const EcsEntity level = FindSingle(_levels, "entityLevel");
        if (!level) co_return;
        const EcsEntity progress = FindSingle(_progress, "entityProgress");
        if (!progress) co_return;
        const StateLevelProgress state = progress.Get<MarkerProgressState>().state;
        const ModelLevel modelLevel = _serviceLevels.GetModelLevel(level.Get<ComponentConfigLevel>().levelId);

        // Comes after both lookups, so that leaving early for want of a level or its progress
        // never pauses the game.
        TriggerState(KeyStateSceneGame::StateGamePause);
        // Stays empty when the dialog fails or gives no key. An empty optional equals no string,
        // so the comparison below then picks StateGamePlaying.
        std::optional<std::string> answer;
        try {
            answer = co_await _command->Invoke(modelLevel, state, false);
        } catch (const OperationCanceled&) {
            // Cancellation skips everything below: no further state is triggered and no request is
            // consumed.
            throw;
        } catch (...) {
            // The game must not stay paused behind a dialog that failed: play goes on.
            RirEreruv::Exception(std::current_exception());
        }
        TriggerState(answer == _command->GetKeyResponse().KeyActionExit()
                         ? KeyStateSceneGame::StateGameEnd
                         : KeyStateSceneGame::StateGamePlaying);
        // Returns while the dialog was up are not greeted again.
        _world.Requests<RequestNavigateWelcomeBack>().ConsumeAll();
    }

    // Does nothing when the scene has no state graph at that moment.
    void TriggerState(std::string state) {
        if (const Handle<IContainerGraphStates> graph = _executorGraphStates.GetGraphStatesScene())
            graph->TriggerState(std::move(state));
    }

    EcsWorld& _world;
    IExecutorGraphStates& _executorGraphStates;
    // May be null, in which case requests are consumed and dropped.
    ICommandShowDialogFocusExpand* _command;
    IServiceLevels& _serviceLevels;
    EcsFilter _levels;
    EcsFilter _progress;
};

}  // namespace

void InstallerGamePuzzleFocusExpand::InstallBindings(Container& container) {
    BindSystems<SystemListenPausePlayer, SystemAppPausePlayer>(container);
}

}  // namespace jigsaw::inline features
