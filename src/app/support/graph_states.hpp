// How services drive a scene's state machine, and the base of the graph actions that wait.
#pragma once

#include <any>
#include <stdexcept>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/graph/graph_task.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class GraphOwner;
template <class T>
class Binder;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline app {

class ExceptionStateGraph : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IProviderGraphOwner {
public:
    virtual ~IProviderGraphOwner() = default;
    virtual GraphOwner& Provide() = 0;
};

/// Injects the graph's tasks before it first hands out the owner.
class ProviderGraphOwner final : public IProviderGraphOwner {
public:
    ProviderGraphOwner(Handle<GraphOwner> graphOwner, Container& container);

    GraphOwner& Provide() override;

private:
    void TryInject();
    static void InjectGraph(Container& container, GraphOwner* graph);

    Handle<GraphOwner> _graphOwner;
    Container& _container;
    bool _injected = false;
};

/// It dies with its scene, so whoever outlives that keeps it as a `Handle`.
class IContainerGraphStates {
public:
    virtual ~IContainerGraphStates() = default;

    virtual bool IsRunning() = 0;
    /// Starts the graph afresh, and completes when it next finishes or is stopped.
    virtual Task<> ExecuteAsync() = 0;
    virtual void StartExecution() = 0;
    virtual void StopExecution() = 0;
    /// Takes effect at the end of the frame, in the order of the calls.
    virtual void TriggerState(std::string stateName) = 0;
    /// Takes effect at once. The value must have exactly the type that the graph's parameters read.
    virtual void SetVariableValue(const std::string& key, std::any value) = 0;
};

class ContainerGraphStates final : public Owner, public IContainerGraphStates {
public:
    explicit ContainerGraphStates(IProviderGraphOwner& providerGraphOwner);

    bool IsRunning() override;
    Task<> ExecuteAsync() override;
    void StartExecution() override;
    void StopExecution() override;
    void TriggerState(std::string stateName) override;
    void SetVariableValue(const std::string& key, std::any value) override;

private:
    Task<> TriggerStateOnEndOfFrame(std::string stateName);

    IProviderGraphOwner& _providerGraphOwner;
};

struct ExtensionsDiGraph {
    /// The states of a scene's state machine, whose tasks are injected from `container` on first use.
    static Binder<ContainerGraphStates> BindContainerGraphStates(Container& container,
                                                                 GraphOwner& graphOwner);
};

/// A graph action that ends with the result of `Invoke`, or with failure when that is cancelled. If `Invoke`
/// throws, the error is logged and the action stays running until its graph leaves it.
class ActionTaskAsync : public ActionTask {
protected:
    virtual Task<bool> Invoke() = 0;

    void OnExecute() override;

private:
    Task<> InvokeTask(CancellationToken run);
};

}  // namespace jigsaw::inline app
