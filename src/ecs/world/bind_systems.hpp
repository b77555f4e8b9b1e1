#pragma once

#include <concepts>

#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline ecs {

/// Binds a system or an initialiser. The runner makes a new one for each world, and its constructor may ask
/// for that `EcsWorld&`.
template <std::derived_from<IEcsInitializer> T>
Binder<T> BindSystem(Container& container) {
    using Contract = std::conditional_t<std::derived_from<T, IEcsSystem>, IEcsSystem, IEcsInitializer>;
    return container.Bind<T>().template As<Contract>();
}

/// Several, in the order in which they run.
template <class... Members>
void BindSystems(Container& container) {
    (BindSystem<Members>(container), ...);
}

/// Removes a one-frame component from every entity, in one call on its store. Bound just before the system
/// that sets it, it lets each other system see it exactly once.
template <class T, bool WhileHeld = false>
class SystemCleanupOf final : public IEcsSystem {
public:
    explicit SystemCleanupOf(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override { _world.RemoveAll<T>(); }
    bool UpdatesWhileHeld() const override { return WhileHeld; }

private:
    EcsWorld& _world;
};

template <class T>
using SystemCleanup = SystemCleanupOf<T>;
/// For a signal that only systems which update while held set and read.
template <class T>
using SystemCleanupWhileHeld = SystemCleanupOf<T, true>;

}  // namespace jigsaw::inline ecs
