/*
 * Starts a scene's state machine together with the scene's container and remembers it for later
 * lookup. The installer opens a sub-container that holds the graph's states and an initializable;
 * when that is initialized, it hands the states to the executor, which launches the graph without
 * waiting for it.
 */
#include "ui/navigation/scene_graph.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline ui {
namespace {

class InitializableRunGraphWaitRoot final : public IInitializable {
public:
    InitializableRunGraphWaitRoot(IExecutorGraphStates& executorGraphStates,
                                  IContainerGraphStates& containerGraphStates)
        : _executorGraphStates(executorGraphStates), _containerGraphStates(containerGraphStates) {}

    void Initialize() override { _executorGraphStates.ExecuteGraphScene(_containerGraphStates); }

private:
    IExecutorGraphStates& _executorGraphStates;
    IContainerGraphStates& _containerGraphStates;
};

}  // namespace

void ExecutorGraphStates::ExecuteGraphScene(IContainerGraphStates& containerGraphStates) {
    // Stored before the launch, so a state that runs at once already finds its graph through
    // `GetGraphStatesScene`.
    _containerGraphStatesScene = &containerGraphStates;
    ExecuteGraph(containerGraphStates).Forget();
}

Task<> ExecutorGraphStates::ExecuteGraph(IContainerGraphStates& containerGraphStates) {
    return containerGraphStates.ExecuteAsync();
}

void ExtensionsDiGraph::BindRunGraphWaitRoot(Container& container, GraphOwner& graphOwner) {
    // The owner is captured by reference, so it must still exist when the sub-container is
    // installed.
    container.InstallSubContainer(
        [&graphOwner](Container& subContainer) { ResolveInitializableRunGraph(subContainer, graphOwner); });
}

void ExtensionsDiGraph::ResolveInitializableRunGraph(Container& container, GraphOwner& graphOwner) {
    container.Bind<InitializableRunGraphWaitRoot>().As<IInitializable>();
    app::ExtensionsDiGraph::BindContainerGraphStates(container, graphOwner);
}

void InstallerSceneFsm::InstallBindings(Container& container) {
    ExtensionsDiGraph::BindRunGraphWaitRoot(container, _stateMachineScene);
}

}  // namespace jigsaw::inline ui
