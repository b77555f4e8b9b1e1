#pragma once

#include <memory>
#include <vector>

#include "collections/disposable_bag.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/lifecycle.hpp"

namespace jigsaw::inline engine {
class Container;
class EcsSystemsGroup;
class EcsWorld;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline events {
class IEventBus;
struct EventAppPause;
struct EventAppFocus;
struct EventAppQuit;
}  // namespace jigsaw::inline events

namespace jigsaw::inline ecs {

/// Owns the one entity world of a scene or a window.
class IRunnerWorld : public ITickable {
public:
    /// Null while there is none.
    virtual EcsWorld* World() const = 0;
    /// Destroys the present world first. Leaves the runner as active as it was.
    virtual EcsWorld& CreateWorld() = 0;
    /// Whether `Tick` updates the world. An inactive world is held: only its systems that update while held
    /// do, such as those that lay a screen out again when the window is resized.
    virtual void SetActive(bool value) = 0;
    virtual bool IsActive() const = 0;
    /// Also makes the runner inactive.
    virtual void DestroyWorld() = 0;
};

class IContainerSystemsGroup {
public:
    virtual ~IContainerSystemsGroup() = default;
    virtual void SetupSystems(EcsSystemsGroup& systemsGroup) = 0;
};

/// Makes the initialisers, then the systems, that are bound in its own container, each in binding order.
class ContainerSystemsGroup final : public IContainerSystemsGroup {
public:
    explicit ContainerSystemsGroup(Container& container) : _container(container) {}

    void SetupSystems(EcsSystemsGroup& systemsGroup) override;

private:
    Container& _container;
};

/// What the two runners share.
class RunnerWorldBase : public Owner, public IRunnerWorld {
public:
    explicit RunnerWorldBase(IContainerSystemsGroup& containerSystemsGroup);

    EcsWorld* World() const override { return _world.get(); }
    EcsWorld& CreateWorld() override;
    void Tick() override;
    void SetActive(bool value) override { _active = value; }
    bool IsActive() const override { return _active; }

protected:
    void DisposeWorld();

private:
    IContainerSystemsGroup& _containerSystemsGroup;
    std::shared_ptr<EcsWorld> _world;
    bool _active = false;
};

/// Ticked by its container, and once more when the application pauses or loses focus, so that the systems
/// can save. Quitting destroys the world.
class RunnerWorld final : public RunnerWorldBase, public IInitializable, public IDisposable {
public:
    RunnerWorld(IContainerSystemsGroup& containerSystemsGroup, IEventBus& eventBus);

    void Initialize() override;
    /// The resources that the world holds are released when it ends.
    EcsWorld& CreateWorld() override;
    void DestroyWorld() override;
    void Dispose() override;

private:
    void OnEventAppPause(const EventAppPause& message);
    void OnEventAppFocus(const EventAppFocus& message);
    void OnEventAppQuit(const EventAppQuit& message);

    IEventBus& _eventBus;
    DisposableBag _disposableBag;
};

/// For an owner that ticks by hand. A destroyed world is disposed by the next tick.
class RunnerWorldNonTickable final : public RunnerWorldBase {
public:
    using RunnerWorldBase::RunnerWorldBase;

    EcsWorld& CreateWorld() override;
    void Tick() override;
    void DestroyWorld() override;

private:
    bool _dirtyDispose = false;
};

void BindRunnerWorld(Container& container);

}  // namespace jigsaw::inline ecs
