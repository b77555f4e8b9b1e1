#include "events/bus/event_bus.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace jigsaw::inline events {

/// The handlers of one key.
class EventContainer : public std::enable_shared_from_this<EventContainer> {
public:
    struct Entry {
        DelegateBase handler;
        std::function<void(const void*)> call;
    };

    explicit EventContainer(const std::type_info& type) : _type(type) {}

    bool Carries(const std::type_info& type) const { return _type == type; }
    bool IsBare() const { return Carries(typeid(void)); }

    Subscription AddSubscription(Entry entry) {
        const auto id = _nextId++;
        _subscriptions.emplace(id, std::make_shared<Entry>(std::move(entry)));
        return Subscription([weak = weak_from_this(), id] {
            if (const auto container = weak.lock()) container->_subscriptions.extract(id);
        });
    }

    // Walks by id, so that whatever handlers add or dispose, each one still registered is called once.
    void DeliverMessage(const void* message) {
        const auto self = shared_from_this();
        for (auto next = _subscriptions.begin(); next != _subscriptions.end();) {
            const auto id = next->first;
            const auto entry = next->second;
            if (!entry->handler)
                _subscriptions.erase(next);
            else if (!Guarded([&] { entry->call(message); }) && !IsBare())
                return;
            next = _subscriptions.upper_bound(id);
        }
    }

private:
    const std::type_info& _type;
    std::map<std::uint64_t, std::shared_ptr<Entry>> _subscriptions;
    std::uint64_t _nextId = 0;
};

Subscription IEventBus::Register(std::string_view key, const Callback<>& handler) {
    return Add(key, typeid(void), handler, [handler](const void*) { handler(); });
}

bool EventBus::ContainEvent(std::string_view key) const {
    return _eventContainers.contains(key);
}

Subscription EventBus::Add(std::string_view key, const std::type_info& type, DelegateBase handler,
                           Call call) {
    auto& container = _eventContainers[std::string(key)];
    if (!container) container = std::make_shared<EventContainer>(type);

    if (!container->Carries(type)) {
        if (type == typeid(void)) throw std::logic_error("Cant find event container");
        throw std::logic_error(fmt::format("cant find container {0} by type {1}", key, FullTypeName(type)));
    }
    if (!handler) throw std::invalid_argument("The handler is empty");
    return container->AddSubscription({std::move(handler), std::move(call)});
}

void EventBus::Deliver(std::string_view key, const std::type_info& type, const void* message) {
    const auto found = _eventContainers.find(key);
    if (found == _eventContainers.end()) {
        if (!message) Log::Error(fmt::format("cant find container for key {}", key));
    } else if (EventContainer& container = *found->second; container.Carries(type) || container.IsBare()) {
        container.DeliverMessage(message);
    } else if (!message) {
        throw std::logic_error(fmt::format("Container type invalid for key {}", key));
    }
}

}  // namespace jigsaw::inline events
