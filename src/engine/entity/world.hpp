#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/owner.hpp"
#include "engine/entity/channels.hpp"
#include "engine/entity/entity.hpp"
#include "engine/entity/filter.hpp"
#include "engine/entity/system.hpp"

namespace jigsaw::inline engine {

/// Entities, the systems that work on them, and the requests and events between those. Its owner ticks it
/// by hand. Hold it in a `std::shared_ptr` if a system may let go of it. See docs/entities.md.
class EcsWorld final : public Owner, public std::enable_shared_from_this<EcsWorld> {
public:
    EcsWorld();
    ~EcsWorld();

    /// Raised last of all, when the systems and entities are gone.
    Event<> OnDisposed;

    EcsSystemsGroup& Systems() { return _systems; }

    /// Awakens the new members, then updates the systems. An exception ends the update and reaches the
    /// caller.
    void Update(float deltaTime);
    /// Updates only the systems that update while held, in their order, and ends no frame: the others see
    /// what was published for them once the world updates again. For a world whose play is stopped.
    void UpdateHeld(float deltaTime);
    /// Ends the world's frame: the scheduled events become the published ones.
    void CleanupUpdate();
    /// Shows all changes to the filters. `Update` does this around each member; others rarely need to.
    void Commit() {
        if (!_changed.empty()) CommitChanges();
    }

    /// Disposes the members, then the entities. Called during an update, it lets the running member finish.
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

    template <class... Components>
    EcsEntity CreateEntity(Components... components) {
        const EcsEntity entity = NewEntity();
        (entity.Set(std::move(components)), ...);
        return entity;
    }

    /// All entities; narrow it with `With` and `Without`.
    EcsFilter Filter();

    template <class T>
    void RemoveAll() {
        if (auto* store = FindStore(ecs_detail::componentType<T>)) store->RemoveAll();
    }

    template <class T>
    EcsRequest<T>& Requests() {
        return Channel<EcsRequest<T>>();
    }

    template <class T>
    void Publish(T request = {}) {
        Requests<T>().Publish(std::move(request));
    }

    template <class T>
    [[nodiscard]] auto Consume() {
        return Requests<T>().Consume();
    }

    template <class T>
    EcsWorldEvent<T>& Events() {
        return Channel<EcsWorldEvent<T>>();
    }

    template <class T>
    void Raise(T event = {}) {
        Events<T>().NextFrame(std::move(event));
    }

    /// The events raised so far in this frame.
    template <class T>
    const EcsEventList<T>& Scheduled() {
        return Events<T>().Scheduled();
    }

    /// The events of the previous frame.
    template <class T>
    const EcsEventList<T>& Published() {
        return Events<T>().Published();
    }

private:
    friend class EcsEntity;
    friend class EcsFilter;

    void Update(float deltaTime, bool held);

    template <class T>
    T& Channel() {
        const std::size_t index = ecs_detail::typeIndex<T>;
        if (index >= _channelByType.size() || !_channelByType[index]) AddChannel(index, new T);
        return static_cast<T&>(*_channelByType[index]);
    }

    bool Contains(ecs_detail::EntityId id) const { return _serials[id.slot] == id.serial; }

    ecs_detail::ComponentStore* FindStore(const ecs_detail::ComponentType& type) const {
        return type.index < _storeByType.size() ? _storeByType[type.index] : nullptr;
    }

    ecs_detail::ComponentStore& Store(const ecs_detail::ComponentType& type);
    void AddChannel(std::size_t index, ecs_detail::Channel* adopted);
    EcsEntity NewEntity();
    void DestroyEntity(std::uint32_t slot);
    void CommitChanges();
    void TearDown();

    std::vector<ecs_detail::SlotSet*> _changed;
    ecs_detail::SlotSet _entities{_changed};
    ecs_detail::FilterState _allEntities{.slots = &_entities};

    std::vector<std::uint32_t> _serials;
    std::uint32_t _lastSerial = 0;
    std::vector<std::uint32_t> _freeSlots;
    /// Freed since the last commit: filters still take them for their former entities.
    std::vector<std::uint32_t> _retiredSlots;

    std::vector<std::unique_ptr<ecs_detail::ComponentStore>> _stores;
    std::vector<ecs_detail::ComponentStore*> _storeByType;
    std::vector<std::unique_ptr<ecs_detail::Channel>> _channels;
    std::vector<ecs_detail::Channel*> _channelByType;

    EcsSystemsGroup _systems{*this};
    bool _isUpdating = false;
    bool _isDisposed = false;
};

}  // namespace jigsaw::inline engine
