/*
 * Lets code start, stop and steer a state-machine graph, and lets an action of a graph wait for a
 * task. ContainerGraphStates reaches the graph through its provider, which injects the graph's
 * tasks on first use, so they have their dependencies before a start made here. In the other
 * direction, ActionTaskAsync starts a task when the graph executes it and ends the action with the
 * task's result.
 */
#include "app/support/graph_states.hpp"

#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/graph/graph_owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline app {
namespace {

class ActionWaitInitializationProject final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_serviceInitializeProject); }

private:
    Task<bool> Invoke() override {
        co_await _serviceInitializeProject->WaitInitialization();
        co_return true;
    }

    Dependency<IServiceInitializeProject> _serviceInitializeProject;
};

}  // namespace

JIGSAW_TYPE(ActionWaitInitializationProject);

ProviderGraphOwner::ProviderGraphOwner(Handle<GraphOwner> graphOwner, Container& container)
    : _graphOwner(std::move(graphOwner)), _container(container) {}

GraphOwner& ProviderGraphOwner::Provide() {
    if (!_injected) TryInject();
    return *_graphOwner;
}

// An owner that is no state machine is passed as null. That logs the warning and still counts as
// done, so the warning is not repeated by each later call.
void ProviderGraphOwner::TryInject() {
    // An injection that throws is tried again by the next call.
    InjectGraph(_container, _graphOwner->IsStateMachine() ? &*_graphOwner : nullptr);
    _injected = true;
}

void ProviderGraphOwner::InjectGraph(Container& container, GraphOwner* graph) {
    if (!graph) {
        Log::Warning("Can't inject to the Graph ");
        return;
    }
    for (GraphTask* task : graph->Tasks()) container.Inject(*task);
}

ContainerGraphStates::ContainerGraphStates(IProviderGraphOwner& providerGraphOwner)
    : _providerGraphOwner(providerGraphOwner) {}

bool ContainerGraphStates::IsRunning() {
    return _providerGraphOwner.Provide().IsRunning();
}

Task<> ContainerGraphStates::ExecuteAsync() {
    const TaskSource<> finished;
    // The restart's stop finishes the run before this one, which is not the run awaited here. The handler
    // stays with the graph, as long as its owner lives.
    auto stopsPrevious = std::make_shared<bool>(_providerGraphOwner.Provide().IsRunning());
    // Subscribed before the start, so that a graph that finishes at once is not missed. The flag
    // is behind a pointer because the lambda's own members are const, and the change must last
    // until the next notice.
    _providerGraphOwner.Provide()
        .OnFinished
        .Subscribe([finished, stopsPrevious](bool) {
            // If the graph was running, the flag is true: the notice of the stop clears it, and
            // the next one completes the task. If it was idle, the first notice completes it.
            // Notices of later runs still arrive here, and the Try form lets them pass without
            // effect.
            if (!std::exchange(*stopsPrevious, false)) finished.TrySetResult();
        })
        .Detach();
    StartExecution();
    co_await finished.GetTask();
}

void ContainerGraphStates::StartExecution() {
    // Stopping first makes this a restart when the graph is already running.
    StopExecution();
    _providerGraphOwner.Provide().StartGraph();
}

void ContainerGraphStates::StopExecution() {
    _providerGraphOwner.Provide().StopGraph();
}

void ContainerGraphStates::TriggerState(std::string stateName) {
    TriggerStateOnEndOfFrame(std::move(stateName)).Forget();
}

// The name is taken by value, since the coroutine goes on after the caller's string may be gone.
Task<> ContainerGraphStates::TriggerStateOnEndOfFrame(std::string stateName) {
    co_await EndOfFrame();
    GraphOwner& owner = _providerGraphOwner.Provide();
    if (owner.IsStateMachine()) owner.TriggerState(stateName);
}

void ContainerGraphStates::SetVariableValue(const std::string& key, std::any value) {
    _providerGraphOwner.Provide().Variables().Set(key, std::move(value));
}

Binder<ContainerGraphStates> ExtensionsDiGraph::BindContainerGraphStates(Container& container,
                                                                         GraphOwner& graphOwner) {
    // The provider is bound for ContainerGraphStates only, so that this graph is not handed to
    // others that ask for a provider.
    container.Bind<ProviderGraphOwner>()
        .As<IProviderGraphOwner>()
        .WithArguments(&graphOwner)
        .OnlyFor<ContainerGraphStates>();
    return container.Bind<ContainerGraphStates>().As<IContainerGraphStates>();
}

void ActionTaskAsync::OnExecute() {
    // The token is taken now, while it still stands for this run; asked for after the wait, it
    // could be that of a newer one.
    InvokeTask(RunToken()).Forget();
}

Task<> ActionTaskAsync::InvokeTask(CancellationToken run) {
    // Stays false when the task is cancelled, so an action whose run still stands then ends as
    // failed.
    bool success = false;
    try {
        success = co_await Invoke();
    } catch (const OperationCanceled&) {
    }
    // The graph may have left the action meanwhile, and even begun it anew.
    if (!run.IsCancellationRequested()) EndAction(success);
}

}  // namespace jigsaw::inline app
