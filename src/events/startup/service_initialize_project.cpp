/*
 * Drives start-up from a detached coroutine that awaits the stages in the order of `_containers`,
 * then sets the flag that `WaitInitialization` polls. A stage starts its steps together and
 * reports the begin and end of each on the bus. The binding functions put each stage in a child
 * container.
 */
#include "events/startup/service_initialize_project.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/pools.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/events_app.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline events {

Task<> ContainerInitializableProject::InitializeProject() {
    std::shared_ptr<std::vector<Task<>>> steps = PoolList<Task<>>::Spawn();
    for (IInitializableProject* step : _initializables) {
        steps->push_back(Initialize(step));
        OnInitializing(*step);
    }
    // Steps of 2 and 3 seconds that only wait hold the stage for about 3, not 5.
    co_await WhenAll(*steps);
    PoolList<Task<>>::Recycle(steps);
}

Task<> ContainerInitializableProject::Initialize(IInitializableProject* step) {
    const std::string& name = TypeNameOf(*step);
    _eventBus.Raise(EventInitializableBegin{name});
    try {
        co_await step->InitializeProject();
    } catch (...) {
        // The exception stops here, so the end event still goes out and later stages still run.
        RirEreruv::Exception(std::current_exception());
    }
    _eventBus.Raise(EventInitializableEnd{name});
}

void ServiceInitializeProject::Initialize() {
    RunStages().Forget();
}

Task<> ServiceInitializeProject::RunStages() {
    // The container's other initialisables come first.
    co_await NextFrame();

    const Stopwatch stopwatch;
    for (IContainerInitializableProject* stage : _containers) co_await stage->InitializeProject();
    // Set before the event, so a handler that calls `WaitInitialization` finds the condition
    // already true.
    _initialized = true;
    _eventBus.Raise(EventProjectInitialized{TimeSpan(stopwatch.ElapsedTicks())});
}

Task<> ServiceInitializeProject::WaitInitialization() {
    return WaitUntil(this, [this] { return _initialized; });
}

}  // namespace jigsaw::inline events

namespace jigsaw::DiExtensions {

void BindContainerInitializables(Container& container, std::function<void(Container&)> bindSteps) {
    // Captured by value, so the callback doesn't depend on this function's parameter staying
    // alive.
    container.BindSubContainer<IContainerInitializableProject>(
        [bindSteps](Container& stage) { BindInitializables(stage, bindSteps); });
}

void BindInitializables(Container& stage, const std::function<void(Container&)>& bindSteps) {
    stage.Bind<ContainerInitializableProject>().As<IContainerInitializableProject>();
    bindSteps(stage);
}

}  // namespace jigsaw::DiExtensions
