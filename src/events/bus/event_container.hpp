#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw::inline events {

/// What every container of a bus's key is. A bus keeps one per key, from the key's first registration on.
class IEventContainer {
public:
    virtual ~IEventContainer() = default;
};

template <class TMessage = void>
class EventSubscription;

[[noreturn]] void ThrowEmptyHandler();
void LogDeliveryWithoutMessage();

template <class T = void>
class EventContainer;

/// The handlers of a key that carries no message.
class IEventContainerAction : public IEventContainer {
public:
    virtual void AddSubscription(const EventSubscription<>& subscription) = 0;
    virtual void RemoveSubscription(const EventSubscription<>& subscription) = 0;
    virtual void DeliverMessage() = 0;
    virtual bool CanDeliver() const = 0;
};

/// The handlers of a key that carries a message of one type.
template <class TMessage>
class IEventContainerActionParam : public IEventContainer {
public:
    virtual void AddSubscription(const EventSubscription<TMessage>& subscription) = 0;
    virtual void RemoveSubscription(const EventSubscription<TMessage>& subscription) = 0;
    virtual void DeliverMessage(TMessage message) = 0;
    virtual bool CanDeliver() const = 0;
};

/// One registration of a handler without message: a value that its container keeps a copy of, and that the
/// registering code disposes to take the handler out again. It may outlive its container.
template <>
class EventSubscription<void> {
public:
    /// Throws std::invalid_argument for an empty handler.
    EventSubscription(Callback<> handler, std::weak_ptr<EventContainer<>> eventContainer);

    /// Calls the handler; what it throws is logged and goes no further.
    void DeliverMessage() const;

    /// Takes out the first registration in its container that equals this one, then lets go of the handler,
    /// so that disposing it again takes out nothing.
    void Dispose();

    /// The same container, and handlers that call the same.
    bool operator==(const EventSubscription& other) const;

    /// The disposal on scope exit, for a `DisposableBag` or a member.
    operator Subscription() const;

private:
    std::weak_ptr<EventContainer<>> _eventContainer;
    Callback<> _handler;
};

/// One registration of a handler of `TMessage`. Two are equal when their handlers call the same, whatever
/// container they belong to.
template <class TMessage>
class EventSubscription {
public:
    using Handler = Callback<const TMessage&>;

    /// Throws std::invalid_argument for an empty handler.
    EventSubscription(Handler handler, std::weak_ptr<IEventContainerActionParam<TMessage>> container)
        : _handler(std::move(handler)), _container(std::move(container)) {
        if (!_handler) ThrowEmptyHandler();
    }

    /// Lets what the handler throws through, to the container's walk.
    void DeliverMessage(const TMessage& message) const { _handler(message); }

    /// A registration with a message calls nobody without one: the attempt is logged.
    void DeliverMessage() const { LogDeliveryWithoutMessage(); }

    /// Takes out the first registration in its container whose handler equals this one's. It then lets go
    /// of the handler: were a second dispose to take out another registration of the same handler, it would
    /// silence one that somebody still holds.
    void Dispose() {
        if (const auto container = _container.lock()) container->RemoveSubscription(*this);
        _handler = nullptr;
    }

    bool Equals(const EventSubscription& other) const { return _handler == other._handler; }
    bool operator==(const EventSubscription& other) const { return Equals(other); }

    /// The handler's hash; 0 for an empty one.
    std::size_t GetHashCode() const { return _handler.Hash(); }

    /// The disposal on scope exit, for a `DisposableBag` or a member.
    operator Subscription() const {
        return Subscription([copy = *this]() mutable { copy.Dispose(); });
    }

private:
    Handler _handler;
    std::weak_ptr<IEventContainerActionParam<TMessage>> _container;
};

/// What both kinds of container share: the walk over their list by position. The list's length is read
/// again before every step, so that a handler added during a delivery is called by it; a handler taken out
/// during one moves the walk back with the entries behind it, so that none of them is passed over.
class EventContainerWalk {
protected:
    EventContainerWalk() = default;
    EventContainerWalk(const EventContainerWalk&) = delete;
    EventContainerWalk& operator=(const EventContainerWalk&) = delete;
    ~EventContainerWalk() = default;

    /// Delivers to every position; the walk is guarded as a whole, and ends at the first failure that
    /// reaches it, which is logged.
    void Walk(const void* message);

    /// Tells the walks under way that the entry at `index` has gone.
    void Removed(std::size_t index);

private:
    virtual std::size_t Count() const = 0;
    virtual void DeliverAt(std::size_t index, const void* message) = 0;

    std::vector<std::size_t*> _walks;  // The next position of each walk under way, the innermost last.
};

template <>
class EventContainer<void> final : public IEventContainerAction,
                                   EventContainerWalk,
                                   public std::enable_shared_from_this<EventContainer<>> {
public:
    void AddSubscription(const EventSubscription<>& subscription) override;
    void RemoveSubscription(const EventSubscription<>& subscription) override;
    void DeliverMessage() override;
    bool CanDeliver() const override { return true; }

private:
    std::size_t Count() const override { return _subscriptions.size(); }
    void DeliverAt(std::size_t index, const void* message) override;

    std::vector<EventSubscription<>> _subscriptions;
};

/// The handlers of one key, in the order of registration.
template <class T>
class EventContainer final : public IEventContainerActionParam<T>,
                             EventContainerWalk,
                             public std::enable_shared_from_this<EventContainer<T>> {
public:
    void AddSubscription(const EventSubscription<T>& subscription) override {
        _subscriptions.push_back(subscription);
    }

    void RemoveSubscription(const EventSubscription<T>& subscription) override {
        for (std::size_t i = 0; i < _subscriptions.size(); ++i) {
            if (!_subscriptions[i].Equals(subscription)) continue;
            // Taken out before it is destroyed, since what its handler holds may come back here.
            const EventSubscription<T> removed = std::move(_subscriptions[i]);
            _subscriptions.erase(_subscriptions.begin() + static_cast<std::ptrdiff_t>(i));
            Removed(i);
            return;
        }
    }

    void DeliverMessage(T message) override {
        const auto self = this->shared_from_this();
        Walk(&message);
    }

    bool CanDeliver() const override { return true; }

    /// Whether a `TMessage` may go where a `T` is expected.
    template <class TMessage>
    static constexpr bool CanDeliver() {
        return std::is_same_v<T, TMessage> || std::is_base_of_v<T, TMessage>;
    }

private:
    std::size_t Count() const override { return _subscriptions.size(); }

    void DeliverAt(std::size_t index, const void* message) override {
        const EventSubscription<T> entry = _subscriptions[index];
        entry.DeliverMessage(*static_cast<const T*>(message));
    }

    std::vector<EventSubscription<T>> _subscriptions;
};

}  // namespace jigsaw::inline events
