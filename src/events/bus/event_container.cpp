/*
 * Delivers an event by walking its key's handlers by position, so that they may register, dispose
 * or raise again meanwhile. Each walk under way lends its next position to a shared list, which a
 * removal corrects. A bare handler's failure is caught in its subscription and the walk goes on; a
 * handler with a message throws into the walk and ends it.
 */
#include "events/bus/event_container.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline events {

void ThrowEmptyHandler() {
    throw std::invalid_argument("handler");
}

void LogDeliveryWithoutMessage() {
    RirEreruv::Exception("DeliverMessage() is not supported in EventSubscription");
}

EventSubscription<void>::EventSubscription(Callback<> handler, std::weak_ptr<EventContainer<>> eventContainer)
    : _eventContainer(std::move(eventContainer)), _handler(std::move(handler)) {
    if (!_handler) ThrowEmptyHandler();
}

void EventSubscription<void>::DeliverMessage() const {
    try {
        _handler();
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
}

void EventSubscription<void>::Dispose() {
    if (const auto container = _eventContainer.lock()) container->RemoveSubscription(*this);
    _handler = nullptr;
}

bool EventSubscription<void>::operator==(const EventSubscription& other) const {
    // Comparing ownership instead of locked pointers still tells containers apart once they are
    // gone.
    const bool sameContainer = !_eventContainer.owner_before(other._eventContainer) &&
                               !other._eventContainer.owner_before(_eventContainer);
    return sameContainer && _handler == other._handler;
}

EventSubscription<void>::operator Subscription() const {
    return Subscription([copy = *this]() mutable { copy.Dispose(); });
}

void EventContainerWalk::Walk(const void* message) {
    std::size_t next = 0;
    _walks.push_back(&next);
    try {
        while (next < Count()) DeliverAt(next++, message);
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
    _walks.erase(std::ranges::find(_walks, &next));
}

void EventContainerWalk::Removed(std::size_t index) {
    for (std::size_t* next : _walks) {
        // The walk steps past an entry before calling it. If the handler at 1 takes itself out,
        // `*next` drops from 2 to 1, and the entry that moved up from 2 is called next.
        if (index < *next) --*next;
    }
}

void EventContainer<void>::AddSubscription(const EventSubscription<>& subscription) {
    _subscriptions.push_back(subscription);
}

void EventContainer<void>::RemoveSubscription(const EventSubscription<>& subscription) {
    const auto found = std::ranges::find(_subscriptions, subscription);
    if (found == _subscriptions.end()) return;
    const auto index = static_cast<std::size_t>(found - _subscriptions.begin());
    // Taken out before it is destroyed, since what its handler holds may come back here.
    const EventSubscription<> removed = std::move(*found);
    _subscriptions.erase(found);
    Removed(index);
}

void EventContainer<void>::DeliverMessage() {
    // A handler may drop the last other reference to this container, which must outlive the walk.
    const auto self = shared_from_this();
    Walk(nullptr);
}

void EventContainer<void>::DeliverAt(std::size_t index, const void*) {
    // A copy, since the handler may grow or shrink the vector and so invalidate a reference into
    // it.
    const EventSubscription<> entry = _subscriptions[index];
    entry.DeliverMessage();
}

}  // namespace jigsaw::inline events
