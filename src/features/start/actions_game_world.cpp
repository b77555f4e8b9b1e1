// The actions with which the game scene's graph builds, runs and ends the puzzle's world.
#include "app/support/graph_states.hpp"
#include "ecs/world/blueprint_world.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/log.hpp"
#include "engine/entity/world.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/time.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {
namespace {

/// Fails when the world cannot be built or set up, so that the graph can go home.
class ActionGameBuildWorld final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_runnerWorld, _serviceBlueprintWorld); }

private:
    /// The first sets the puzzle up and chooses a layout, and the second applies it.
    static constexpr int CountFramesUpdateManually = 2;

    Task<bool> Invoke() override {
        const Handle<EcsWorld> world = &_runnerWorld->CreateWorld();
        if (!Guarded([&] { _serviceBlueprintWorld->BuildWorld(*world); })) co_return false;

        for (int frame = 0; frame < CountFramesUpdateManually; ++frame) {
            if (!world || !Guarded([&] { world->Update(Time::DeltaTime()); })) co_return false;
            world->CleanupUpdate();
            co_await NextFrame();
        }
        co_return true;
    }

    Dependency<IRunnerWorld> _runnerWorld;
    Dependency<IServiceBlueprintWorld> _serviceBlueprintWorld;
};

class ActionGameSetActive final : public ActionTask {
public:
    static void Describe(Fields<ActionGameSetActive>& fields) {
        fields("active", &ActionGameSetActive::_active);
    }
    void Inject(Injector& inject) override { inject(_runnerWorld); }

private:
    void OnExecute() override {
        _runnerWorld->SetActive(_active.Value());
        EndAction(true);
    }

    GraphParameter<bool> _active;
    Dependency<IRunnerWorld> _runnerWorld;
};

class ActionGameDestroyWorld final : public ActionTask {
public:
    void Inject(Injector& inject) override { inject(_runnerWorld); }

private:
    void OnExecute() override {
        _runnerWorld->DestroyWorld();
        EndAction(true);
    }

    Dependency<IRunnerWorld> _runnerWorld;
};

/// Lasts until the graph leaves its state.
class ActionWaiting : public ActionTask {
    void OnExecute() override {}
};

class ActionGamePlaying final : public ActionWaiting {};

JIGSAW_TYPE(ActionGameBuildWorld);
JIGSAW_TYPE(ActionGameSetActive);
JIGSAW_TYPE(ActionGameDestroyWorld);
JIGSAW_TYPE(ActionWaiting);
JIGSAW_TYPE(ActionGamePlaying);

}  // namespace
}  // namespace jigsaw::inline features
