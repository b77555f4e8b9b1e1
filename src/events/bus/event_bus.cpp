/*
 * Registers and raises events that carry no message, over the containers that `EventBusKey` keeps
 * by key. A registration makes the key's container on first use and leaves in it a copy of the
 * subscription it returns. A raise only looks the container up, so it creates nothing.
 */
#include "events/bus/event_bus.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.hpp"

namespace jigsaw::inline events {

namespace keyed {

template <class TKey>
EventSubscription<> IEventBus<TKey>::Register(Key key, const Callback<>& handler) {
    // Null when a message type claimed the key first, since an existing container comes back
    // whatever `make` would build.
    const auto container =
        std::dynamic_pointer_cast<EventContainer<>>(ContainerOrCreate(key, &MakeContainer<void>));
    if (!container) throw std::logic_error("Cant find event container");
    EventSubscription<> subscription(handler, container);
    container->AddSubscription(subscription);
    return subscription;
}

template <class TKey>
void IEventBus<TKey>::Raise(Key key) {
    IEventContainer* const container = Find(key);
    if (!container) return Log::Error(fmt::format("cant find container for key {}", key));
    auto* const bare = dynamic_cast<IEventContainerAction*>(container);
    if (!bare) throw std::logic_error(fmt::format("Container type invalid for key {}", key));
    bare->DeliverMessage();
}

template <class TKey>
void IEventBus<TKey>::ThrowNotForType(Key key, const std::type_info& type) {
    throw std::logic_error(fmt::format("cant find container {0} by type {1}", key, FullTypeName(type)));
}

// The header declares this instantiation extern, so another key type would need its own line here.
template class IEventBus<std::string>;

}  // namespace keyed

template <class TKey, class Interface>
void EventBusKey<TKey, Interface>::CreateEvent(Key key, MakeEventContainer make) {
    // Without this check, `emplace` would quietly keep the old container.
    if (ContainEvent(key)) throw std::invalid_argument("Already contain event for key");
    _eventContainers.emplace(TKey(key), make());
}

template class EventBusKey<std::string, IEventBus>;

}  // namespace jigsaw::inline events
