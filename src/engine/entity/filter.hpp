#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {

namespace ecs_detail {

/// What all equal filters of a world share: a node of a tree in which each step adds one term.
struct FilterState {
    FilterState* parent = nullptr;
    SlotSet* slots = nullptr;
    bool isExcluded = false;
    std::vector<std::unique_ptr<FilterState>> narrower;

    bool isStale = true;
    std::vector<EntityId> entities;
};

}  // namespace ecs_detail

/// The entities that have some components and lack others, in order of creation. An added or removed
/// component shows when the running system returns, so a system may change what it walks; only a
/// destroyed entity drops out at once. Empty once the world is gone.
class EcsFilter {
public:
    class Iterator;

    EcsFilter() = default;

    template <class... Components>
    [[nodiscard]] EcsFilter With() const {
        EcsFilter filter = *this;
        (filter.Narrow(ecs_detail::componentType<Components>, false), ...);
        return filter;
    }

    template <class... Components>
    [[nodiscard]] EcsFilter Without() const {
        EcsFilter filter = *this;
        (filter.Narrow(ecs_detail::componentType<Components>, true), ...);
        return filter;
    }

    bool IsEmpty() const;
    int Count() const;
    /// None when the filter is empty.
    EcsEntity First() const;
    std::vector<EcsEntity> ToVector() const;

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

private:
    friend class EcsWorld;

    EcsFilter(Handle<EcsWorld> world, ecs_detail::FilterState& state)
        : _world(std::move(world)), _state(&state) {}

    void Narrow(const ecs_detail::ComponentType& type, bool isExcluded);
    void Refresh(const EcsWorld& world) const;
    /// Moves `position` to the first living entity at or after it, and gives that entity's id or null.
    const ecs_detail::EntityId* Seek(std::size_t& position) const;

    Handle<EcsWorld> _world;
    ecs_detail::FilterState* _state = nullptr;
};

/// Refers to its filter, which outlives it in a loop, so that walking an empty filter takes no reference to
/// the world.
class EcsFilter::Iterator {
public:
    using value_type = EcsEntity;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(const EcsFilter& filter);

    EcsEntity operator*() const { return EcsEntity(_filter->_world, _current); }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return _current.serial == 0; }

private:
    const EcsFilter* _filter = nullptr;
    std::size_t _next = 0;
    ecs_detail::EntityId _current;
};

}  // namespace jigsaw::inline engine
