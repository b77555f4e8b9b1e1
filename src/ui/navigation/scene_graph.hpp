// How a scene's state machine is started, and how features reach it.
#pragma once

#include "app/support/graph_states.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline ui {

class IExecutorGraphStates {
public:
    virtual ~IExecutorGraphStates() = default;

    /// Starts it, and remembers it as the scene's graph.
    virtual void ExecuteGraphScene(IContainerGraphStates& containerGraphStates) = 0;
    /// Completes when the graph finishes.
    virtual Task<> ExecuteGraph(IContainerGraphStates& containerGraphStates) = 0;
    /// Empty before a scene has started one, and once that scene is gone.
    virtual Handle<IContainerGraphStates> GetGraphStatesScene() const = 0;
};

class ExecutorGraphStates final : public IExecutorGraphStates {
public:
    void ExecuteGraphScene(IContainerGraphStates& containerGraphStates) override;
    Task<> ExecuteGraph(IContainerGraphStates& containerGraphStates) override;
    Handle<IContainerGraphStates> GetGraphStatesScene() const override { return _containerGraphStatesScene; }

private:
    Handle<IContainerGraphStates> _containerGraphStatesScene;
};

/// The routing's binders of a scene's state machine; the graph's own states are bound by the one of `app`.
struct ExtensionsDiGraph {
    /// Runs the graph as the scene's own once the container starts, from a sub-container that starts with it.
    static void BindRunGraphWaitRoot(Container& container, GraphOwner& graphOwner);
    /// Binds, in the sub-container, the start of the graph and then the graph's states.
    static void ResolveInitializableRunGraph(Container& container, GraphOwner& graphOwner);
};

/// Runs the graph as the scene's own, from the start of the container.
class InstallerSceneFsm : public FeatureInstaller<InstallerSceneFsm, GraphOwner&> {
public:
    explicit InstallerSceneFsm(GraphOwner& stateMachineScene) : _stateMachineScene(stateMachineScene) {}

    void InstallBindings(Container& container);

private:
    GraphOwner& _stateMachineScene;
};

}  // namespace jigsaw::inline ui
