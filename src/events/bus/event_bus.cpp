#include "events/bus/event_bus.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline events {
namespace {

/// Tells whether a live handler calls the same as the one it was made with, by the rule of events.
class SameHandler final : EventBase {
public:
    explicit SameHandler(const DelegateBase& handler) { Add(handler).Detach(); }
    bool operator()(const DelegateBase& other) const { return Contains(other); }
};

}  // namespace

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

    // Each subscription takes out one registration, once: were a second dispose to take out another, it
    // would silence a registration of the same handler that somebody still holds.
    Subscription AddSubscription(Entry entry) {
        const auto id = _nextId++;
        DelegateBase handler = entry.handler;
        _subscriptions.emplace(id, std::make_shared<Entry>(std::move(entry)));
        return Subscription([weak = weak_from_this(), id, handler = std::move(handler)] {
            if (const auto container = weak.lock()) container->RemoveFirst(handler, id);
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
    // Equal handlers do the same, so which of them goes shows only in the order of the others: the earliest.
    // One whose receiver has gone equals none, and takes out its own.
    void RemoveFirst(const DelegateBase& handler, std::uint64_t own) {
        const SameHandler same(handler);
        auto first = std::ranges::find_if(_subscriptions,
                                          [&](const auto& item) { return same(item.second->handler); });
        if (first == _subscriptions.end()) first = _subscriptions.find(own);
        if (first == _subscriptions.end()) return;
        // Taken out before it is destroyed, since what its handler holds may come back here.
        const auto removed = _subscriptions.extract(first);
    }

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
