/*
 * Resolves a weak entity reference afresh on each operation. `LiveWorld` is the common gate: it
 * gives the world only while that still contains the entity, and lookups, additions, removals and
 * destruction pass through it. On a dead entity, finding and removing report nothing, while
 * requiring and adding throw.
 */
#include "engine/entity/entity.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_name.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline engine {

using ecs_detail::ComponentStore;
using ecs_detail::ComponentType;

EcsWorld* EcsEntity::LiveWorld() const {
    EcsWorld* world = _world.Get();
    // Slots are reused, so the whole id is checked, serial included; the slot alone could lead to
    // a later entity.
    return world && world->Contains(_id) ? world : nullptr;
}

bool EcsEntity::IsAlive() const {
    return LiveWorld() != nullptr;
}

EcsWorld& EcsEntity::World() const {
    return *_world;
}

void* EcsEntity::Find(const ComponentType& type) const {
    const EcsWorld* world = LiveWorld();
    const ComponentStore* store = world ? world->FindStore(type) : nullptr;
    return store ? store->Find(_id.slot) : nullptr;
}

namespace {

// Out of line, so that the paths that find what they look for need no frame of their own.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowMissing(std::uint32_t id, bool isAlive,
                                                         const ComponentType& type) {
    throw std::out_of_range(
        fmt::format("Entity {} {} {}", id, isAlive ? "has no" : "is gone, with its", TypeName(type.info)));
}

[[noreturn, gnu::noinline, gnu::cold]] void ThrowGone(std::uint32_t id, const ComponentType& type) {
    throw std::out_of_range(fmt::format("Entity {} is gone and takes no {}", id, TypeName(type.info)));
}

}  // namespace

void* EcsEntity::Require(const ComponentType& type) const {
    if (void* component = Find(type)) return component;
    // Liveness is asked again only on this failing path, to choose between `Entity 7 has no` and
    // `Entity 7 is gone, with its`.
    ThrowMissing(Id(), IsAlive(), type);
}

void* EcsEntity::Add(const ComponentType& type) const {
    // The slot counts as present from here on, so the caller must construct the component at once.
    // `Set` comes here only after finding none, since a second `Add` would count the slot twice.
    if (EcsWorld* world = LiveWorld()) return world->Store(type).Add(_id.slot);
    ThrowGone(Id(), type);
}

bool EcsEntity::Remove(const ComponentType& type) const {
    const EcsWorld* world = LiveWorld();
    ComponentStore* store = world ? world->FindStore(type) : nullptr;
    return store && store->Remove(_id.slot);
}

void EcsEntity::Destroy() const {
    if (EcsWorld* world = LiveWorld()) world->DestroyEntity(_id.slot);
}

bool EcsEntity::operator==(const EcsEntity& other) const {
    return _id == other._id && _world == other._world;
}

}  // namespace jigsaw::inline engine
