/*
 * Keeps one entity world at a time, fills it with the initialisers and systems bound in a
 * container, and updates it from ticks. Creating a world disposes the previous one, then sets up
 * the systems before the caller gets the reference. The ticked runner also listens to application
 * events, which can add a tick or end the world, and it ends the world at once. The hand-ticked
 * runner only marks the world on destruction and leaves the disposal to its next tick.
 */
#include "ecs/world/runner_world.hpp"

#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/time.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline ecs {

void ContainerSystemsGroup::SetupSystems(EcsSystemsGroup& systemsGroup) {
    EcsWorld& world = systemsGroup.World();
    for (const auto& each : _container.InstantiateAll<IEcsInitializer>(world))
        systemsGroup.AddInitializer(each);
    for (const auto& each : _container.InstantiateAll<IEcsSystem>(world)) systemsGroup.AddSystem(each);
}

RunnerWorldBase::RunnerWorldBase(IContainerSystemsGroup& containerSystemsGroup)
    : _containerSystemsGroup(containerSystemsGroup) {}

EcsWorld& RunnerWorldBase::CreateWorld() {
    DisposeWorld();
    _world = std::make_shared<EcsWorld>();
    _containerSystemsGroup.SetupSystems(_world->Systems());
    return *_world;
}

void RunnerWorldBase::Tick() {
    if (!_world) return;
    // This second owner keeps the world alive to the end of the tick, since a system may destroy
    // or replace it during the update and so reset the member.
    const std::shared_ptr<EcsWorld> world = _world;
    if (!_active) return world->UpdateHeld(Time::DeltaTime());
    world->Update(Time::DeltaTime());
    // A system may have disposed the world during the update just above, and then there is nothing
    // left to clean up.
    if (!world->IsDisposed()) world->CleanupUpdate();
}

void RunnerWorldBase::DisposeWorld() {
    // The member is emptied before the disposal starts, so code that runs during it sees no world,
    // and a nested call does nothing.
    if (const auto world = std::exchange(_world, nullptr)) world->Dispose();
}

RunnerWorld::RunnerWorld(IContainerSystemsGroup& containerSystemsGroup, IEventBus& eventBus)
    : RunnerWorldBase(containerSystemsGroup), _eventBus(eventBus) {}

void RunnerWorld::Initialize() {
    _disposableBag.Add(_eventBus.Register<EventAppPause>({this, &RunnerWorld::OnEventAppPause}));
    _disposableBag.Add(_eventBus.Register<EventAppFocus>({this, &RunnerWorld::OnEventAppFocus}));
    _disposableBag.Add(_eventBus.Register<EventAppQuit>({this, &RunnerWorld::OnEventAppQuit}));
}

// The systems save what they hold at the extra update, before the application is suspended.
void RunnerWorld::OnEventAppPause(const EventAppPause& message) {
    if (message.Paused) Tick();
}

void RunnerWorld::OnEventAppFocus(const EventAppFocus& message) {
    if (!message.Focused) Tick();
}

void RunnerWorld::OnEventAppQuit(const EventAppQuit&) {
    DestroyWorld();
}

EcsWorld& RunnerWorld::CreateWorld() {
    EcsWorld& world = RunnerWorldBase::CreateWorld();
    // On the event, because a world that one of its systems destroys ends only when that system returns.
    world.OnDisposed += [&world] {
        if (auto* resources = FindEngineLocal<WindowSystemResources>()) resources->DeleteAll(&world);
    };
    return world;
}

void RunnerWorld::DestroyWorld() {
    SetActive(false);
    DisposeWorld();
}

void RunnerWorld::Dispose() {
    _disposableBag.Dispose();
    DestroyWorld();
}

EcsWorld& RunnerWorldNonTickable::CreateWorld() {
    // The base disposes the old world right away. A mark left from an earlier destruction would
    // make the next tick dispose the new world instead.
    _dirtyDispose = false;
    return RunnerWorldBase::CreateWorld();
}

void RunnerWorldNonTickable::Tick() {
    // The tick that disposes a marked world updates nothing.
    if (std::exchange(_dirtyDispose, false)) return DisposeWorld();
    RunnerWorldBase::Tick();
}

void RunnerWorldNonTickable::DestroyWorld() {
    SetActive(false);
    // Until the next tick `World` still returns the old world, so an owner that stops ticking
    // keeps it.
    _dirtyDispose = true;
}

void BindRunnerWorld(Container& container) {
    container.Bind<RunnerWorld>().As<IRunnerWorld, IInitializable, ITickable, IDisposable>();
    container.Bind<ContainerSystemsGroup>().As<IContainerSystemsGroup>();
}

}  // namespace jigsaw::inline ecs
