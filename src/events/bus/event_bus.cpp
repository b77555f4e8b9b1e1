#include "events/bus/event_bus.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.hpp"

namespace jigsaw::inline events {

EventSubscription<> IEventBus::Register(std::string_view key, const Callback<>& handler) {
    const auto container =
        std::dynamic_pointer_cast<EventContainer<>>(ContainerOrCreate(key, &MakeContainer<void>));
    if (!container) throw std::logic_error("Cant find event container");
    EventSubscription<> subscription(handler, container);
    container->AddSubscription(subscription);
    return subscription;
}

void IEventBus::Raise(std::string_view key) {
    IEventContainer* const container = Find(key);
    if (!container) return Log::Error(fmt::format("cant find container for key {}", key));
    auto* const bare = dynamic_cast<IEventContainerAction*>(container);
    if (!bare) throw std::logic_error(fmt::format("Container type invalid for key {}", key));
    bare->DeliverMessage();
}

void IEventBus::ThrowNotForType(std::string_view key, const std::type_info& type) {
    throw std::logic_error(fmt::format("cant find container {0} by type {1}", key, FullTypeName(type)));
}

template <class TKey>
void EventBusKey<TKey>::CreateEvent(std::string_view key, MakeEventContainer make) {
    if (ContainEvent(key)) throw std::invalid_argument("Already contain event for key");
    _eventContainers.emplace(TKey(key), make());
}

template class EventBusKey<std::string>;

}  // namespace jigsaw::inline events
