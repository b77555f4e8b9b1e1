// A scene's start-up: steps that run strictly one after another.
#pragma once

#include <vector>

#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline app {

class IInitializableContext {
public:
    virtual ~IInitializableContext() = default;
    virtual Task<> InitializeContext() = 0;
};

/// Runs a scene's steps in binding order, from the frame after its container starts. A step that fails is
/// logged and gets no `EventInitializableEnd`; the next one runs.
class InitializableContext final : public IInitializable, public Owner {
public:
    InitializableContext(std::vector<IInitializableContext*> initializables, IEventBus& eventBus)
        : _initializables(std::move(initializables)), _eventBus(eventBus) {}

    void Initialize() override;

private:
    Task<> RunSteps();
    Task<> Initialize(IInitializableContext* step);

    std::vector<IInitializableContext*> _initializables;
    IEventBus& _eventBus;
};

/// Holds a scene's later steps back until the project has started.
class InitializableWaitInitializationProject final : public IInitializableContext {
public:
    explicit InitializableWaitInitializationProject(IServiceInitializeProject& serviceInitializeProject)
        : _serviceInitializeProject(serviceInitializeProject) {}

    Task<> InitializeContext() override { return _serviceInitializeProject.WaitInitialization(); }

private:
    IServiceInitializeProject& _serviceInitializeProject;
};

}  // namespace jigsaw::inline app
