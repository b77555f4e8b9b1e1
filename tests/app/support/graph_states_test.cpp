/*
 * Runs small state graphs through the interface that a container resolves for them, and checks
 * which state each graph stands in. The fixture's graph has one working state whose job hands its
 * task source to the test, so the test decides when and how the job ends. Steps take effect as
 * frames pass, which is why most checks come after a call that advances them.
 */
#include "app/support/graph_states.hpp"

#include "engine/di/container.hpp"
#include "engine/graph/graph_owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared between the test and the action: each start of the job appends a source here, so back()
// is the job of the newest run and front() that of the oldest.
struct Jobs {
    std::vector<TaskSource<bool>> started;
    int injections = 0;
};

class ActionJob final : public ActionTaskAsync {
    void Inject(Injector& inject) override {
        inject(_jobs);
        // Counts injections apart from starts, to show that an action is injected once however
        // often its state is entered.
        ++_jobs->injections;
    }
    Task<bool> Invoke() override { return _jobs->started.emplace_back().GetTask(); }

    Dependency<Jobs> _jobs;
};
JIGSAW_TYPE(ActionJob);

class GraphStates : public RuntimeTest {
protected:
    GraphStates() {
        // Work leads on by the result of its job. Nothing leads out of Won or Lost, so the final
        // state End is reached by a trigger alone.
        const auto* yaml =
            "states: [{name: Work, do: [ActionJob], success: Won, failure: Lost},"
            "         {name: Won}, {name: Lost}, {name: End, final: true}]";
        ReadFields(YamlNode::Parse(yaml, "graph"), ObjectRef::Of(&owner));
        // The job's dependency is bound before the graph is, so that it can be resolved when the
        // action is injected.
        container.BindInstance(jobs);
        ExtensionsDiGraph::BindContainerGraphStates(container, owner);
    }

    IContainerGraphStates& States() { return container.Resolve<IContainerGraphStates>(); }

    template <class Finish>
    std::string_view StateAfter(Finish finish) {
        States().StartExecution();
        Frames();
        finish(jobs.started.back());
        Frames();
        return owner.CurrentStateName();
    }

    // Declared before the container that refers to it, and so destroyed after it.
    Jobs jobs;
    GraphOwner& owner = SceneObject::Create("graph").AddComponent<GraphOwner>();
    Container container;
};

TEST_F(GraphStates, ActionEndsAsItsTaskDoesButStaysAfterAnError) {
    // The source is taken by value, yet the graph sees the result: copies of a source share one
    // task.
    EXPECT_EQ(StateAfter([](auto job) { job.TrySetResult(true); }), "Won");
    EXPECT_EQ(StateAfter([](auto job) { job.TrySetResult(false); }), "Lost");
    EXPECT_EQ(StateAfter([](auto job) { job.TrySetCanceled(); }), "Lost");
    const auto error = std::make_exception_ptr(std::runtime_error("broken"));
    // An error is logged and takes neither the success nor the failure way, unlike a cancellation,
    // which counts as a failure.
    EXPECT_EQ(StateAfter([&](auto job) { job.TrySetException(error); }), "Work");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    EXPECT_EQ(jobs.injections, 1);
}

TEST_F(GraphStates, ResultOfAnAbandonedRunDoesNotEndTheNextOne) {
    StateAfter([](auto) {});
    // The second run has its own pending job. Ending the first run's job must leave the graph in
    // Work and not carry it to Won.
    EXPECT_EQ(StateAfter([&](auto) { jobs.started.front().TrySetResult(true); }), "Work");
}

TEST_F(GraphStates, TriggersWaitForTheEndOfTheFrameAndKeepTheirOrder) {
    States().StartExecution();
    const Task<> run = States().ExecuteAsync();
    States().TriggerState("Won");
    States().TriggerState("Lost");
    EXPECT_EQ(owner.CurrentStateName(), "Work");
    Frames();
    // Both triggers were applied in one frame, Won first and Lost after it. Lost is not final, so
    // the awaited run is still pending.
    EXPECT_EQ(owner.CurrentStateName(), "Lost");
    EXPECT_TRUE(run.IsPending());

    States().TriggerState("End");
    Frames();
    EXPECT_EQ(run.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(States().IsRunning());
}

TEST_F(GraphStates, ARunIsAwaitedUntilItsOwnFinishAndARestartEndsTheOneBefore) {
    const Task<> first = States().ExecuteAsync();
    Frames();
    EXPECT_TRUE(first.IsPending());

    const Task<> second = States().ExecuteAsync();
    // No frame passes in between: the restart completes the earlier task inside the call, and as
    // succeeded, not cancelled.
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(second.IsPending());
    States().TriggerState("End");
    Frames();
    EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
}

// Stands in for the start-up service with a task that stays pending until the test settles its
// source.
struct StartUpPending final : IServiceInitializeProject {
    Task<> WaitInitialization() override { return over.GetTask(); }
    TaskSource<> over;
};

TEST_F(GraphStates, AGraphThatWaitsForTheStartUpGoesOnOnlyOnceItIsOver) {
    GraphOwner& waiting = SceneObject::Create("waiting").AddComponent<GraphOwner>();
    ReadFields(YamlNode::Parse("states: [{name: Wait, do: [ActionWaitInitializationProject], success: Ready},"
                               "         {name: Ready}]",
                               "graph"),
               ObjectRef::Of(&waiting));
    StartUpPending startUp;
    Container scene;
    scene.BindInstance(startUp).As<IServiceInitializeProject>();
    ExtensionsDiGraph::BindContainerGraphStates(scene, waiting);
    scene.Resolve<IContainerGraphStates>().StartExecution();
    // Several frames pass so that an action which merely takes a frame or two would be noticed.
    Frames(3);
    EXPECT_EQ(waiting.CurrentStateName(), "Wait");
    startUp.over.TrySetResult();
    Frames();
    EXPECT_EQ(waiting.CurrentStateName(), "Ready");
}

}  // namespace
}  // namespace jigsaw
