// The project's start-up: stages that run one after another, each of steps that run side by side.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/di/container.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"

namespace jigsaw::inline events {

/// One start-up step. It is constructed before the first stage runs, so its work belongs here and not in its
/// constructor. Nothing limits its time: a step that needs a network bounds its own wait. Its class name goes
/// out with the analytics.
class IInitializableProject {
public:
    virtual ~IInitializableProject() = default;
    virtual Task<> InitializeProject() = 0;
};

class IContainerInitializableProject {
public:
    virtual ~IContainerInitializableProject() = default;

    /// Ends when all the stage's steps have. A step that fails is logged and counts as ended.
    virtual Task<> InitializeProject() = 0;

    /// Raised for each step once it has been started.
    Event<IInitializableProject&> OnInitializing;
};

class ContainerInitializableProject final : public IContainerInitializableProject, public Owner {
public:
    ContainerInitializableProject(std::vector<IInitializableProject*> initializables, IEventBus& eventBus)
        : _initializables(std::move(initializables)), _eventBus(eventBus) {}

    Task<> InitializeProject() override;

private:
    Task<> Initialize(IInitializableProject* step);

    std::vector<IInitializableProject*> _initializables;
    IEventBus& _eventBus;
};

class IServiceInitializeProject {
public:
    virtual ~IServiceInitializeProject() = default;

    /// Ends in the frame after the last stage has; at once if that is past.
    virtual Task<> WaitInitialization() = 0;
};

class ServiceInitializeProject final : public IServiceInitializeProject, public IInitializable, public Owner {
public:
    ServiceInitializeProject(std::vector<IContainerInitializableProject*> containers, IEventBus& eventBus)
        : _containers(std::move(containers)), _eventBus(eventBus) {}

    void Initialize() override;
    Task<> WaitInitialization() override;

private:
    Task<> RunStages();

    std::vector<IContainerInitializableProject*> _containers;
    IEventBus& _eventBus;
    bool _initialized = false;
};

}  // namespace jigsaw::inline events

namespace jigsaw::DiExtensions {

/// Declares the next stage. `bindSteps` fills a child container that only this stage sees.
void BindContainerInitializables(Container& container, std::function<void(Container&)> bindSteps);

/// Fills a stage's own child container: the stage, then its steps.
void BindInitializables(Container& stage, const std::function<void(Container&)>& bindSteps);

/// Adds a step to the stage that `container` belongs to.
template <class Step>
Binder<Step> BindInitializableProject(Container& container) {
    return container.Bind<Step>().template As<IInitializableProject>();
}

}  // namespace jigsaw::DiExtensions
