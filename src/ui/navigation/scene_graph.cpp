#include "ui/navigation/scene_graph.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline ui {
namespace {

class InitializableRunGraphWaitRoot final : public IInitializable {
public:
    InitializableRunGraphWaitRoot(IExecutorGraphStates& executor, IContainerGraphStates& graph)
        : _executor(executor), _graph(graph) {}

    void Initialize() override { _executor.ExecuteGraphScene(_graph); }

private:
    IExecutorGraphStates& _executor;
    IContainerGraphStates& _graph;
};

}  // namespace

void ExecutorGraphStates::ExecuteGraphScene(IContainerGraphStates& containerGraphStates) {
    _containerGraphStatesScene = &containerGraphStates;
    ExecuteGraph(containerGraphStates).Forget();
}

Task<> ExecutorGraphStates::ExecuteGraph(IContainerGraphStates& containerGraphStates) {
    return containerGraphStates.ExecuteAsync();
}

void InstallerSceneFsm::Install(Container& container, GraphOwner& stateMachineScene) {
    container.InstallSubContainer([&stateMachineScene](Container& sub) {
        sub.Bind<InitializableRunGraphWaitRoot>().As<IInitializable>();
        ExtensionsDiGraph::BindContainerGraphStates(sub, stateMachineScene);
    });
}

}  // namespace jigsaw::inline ui
