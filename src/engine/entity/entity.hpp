#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <utility>

#include "engine/core/handle.hpp"
#include "engine/entity/component_store.hpp"

namespace jigsaw::inline engine {

class EcsWorld;

namespace ecs_detail {

/// Slots are reused; serials, which count the world's entities from 1, are not.
struct EntityId {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;

    bool operator==(const EntityId&) const = default;
};

}  // namespace ecs_detail

/// A weak reference to an entity: false when it is none, destroyed, or its world is gone. Such an entity
/// has no components, and `Get` and `Set` on it throw. A reference to a component stays valid until that
/// very component is removed.
class EcsEntity {
public:
    EcsEntity() = default;

    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }

    /// Unique within the world, rising in order of creation; 0 for none.
    std::uint32_t Id() const { return _id.serial; }
    EcsWorld& World() const;

    template <class T>
    bool Has() const {
        return Find(ecs_detail::componentType<T>) != nullptr;
    }

    template <class T>
    T* TryGet() const {
        return static_cast<T*>(Find(ecs_detail::componentType<T>));
    }

    /// Throws when the component is absent.
    template <class T>
    T& Get() const {
        return *static_cast<T*>(Require(ecs_detail::componentType<T>));
    }

    /// A copy of the component, or a default one.
    template <class T>
    T GetOrDefault() const {
        const T* component = TryGet<T>();
        return component ? *component : T{};
    }

    template <class T>
    T& GetOrAdd() const {
        T* component = TryGet<T>();
        return component ? *component : Set<T>();
    }

    /// Adds or replaces: `Set(Position{1, 2})`, `Set<Marker>()`.
    template <class T>
    T& Set(T component = {}) const {
        if (T* present = TryGet<T>()) return *present = std::move(component);
        return *new (Add(ecs_detail::componentType<T>)) T(std::move(component));
    }

    /// Tells whether there was one to remove.
    template <class T>
    bool Remove() const {
        return Remove(ecs_detail::componentType<T>);
    }

    /// Adds or removes a tag.
    template <class T>
    void Toggle(bool present) const {
        if (present) {
            GetOrAdd<T>();
        } else {
            Remove<T>();
        }
    }

    void Destroy() const;

    bool operator==(const EcsEntity& other) const;

private:
    friend class EcsWorld;
    friend class EcsFilter;

    EcsEntity(Handle<EcsWorld> world, ecs_detail::EntityId id) : _world(std::move(world)), _id(id) {}

    EcsWorld* LiveWorld() const;
    void* Find(const ecs_detail::ComponentType& type) const;
    void* Require(const ecs_detail::ComponentType& type) const;
    void* Add(const ecs_detail::ComponentType& type) const;
    bool Remove(const ecs_detail::ComponentType& type) const;

    Handle<EcsWorld> _world;
    ecs_detail::EntityId _id;
};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::EcsEntity> {
    std::size_t operator()(const jigsaw::EcsEntity& entity) const { return entity.Id(); }
};
