#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/delegate.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/subscription.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline events {

/// The key that an event record travels under: its type's name, unless it declares a static `Key`.
template <class Message>
std::string_view KeyOfEvent() {
    if constexpr (requires { Message::Key; })
        return Message::Key;
    else
        return TypeName<Message>();
}

/// Lets parts of the game that do not know each other announce and observe events.
///
///     bus.Register<EventAppPause>({this, &Session::OnPause}).Detach();   // an Owner's handler leaves with
///     it bus.Raise(EventAppPause{.Paused = true});
///
/// Handlers run inside `Raise` in the order of registration, those registered meanwhile included. A failing
/// handler is logged; it ends the delivery of a message, but not that of a bare key.
///
/// The first registration fixes whether a key carries a message, and of which type. Registering otherwise
/// throws std::logic_error, and an empty handler std::invalid_argument.
class IEventBus {
public:
    virtual ~IEventBus() = default;

    template <class Message>
    Subscription Register(const Callback<const Message&>& handler) {
        return Register<Message>(KeyOfEvent<Message>(), handler);
    }

    template <class Message>
    Subscription Register(std::string_view key, const Callback<const Message&>& handler) {
        return Add(key, typeid(Message), handler,
                   [handler](const void* message) { handler(*static_cast<const Message*>(message)); });
    }

    Subscription Register(std::string_view key, const Callback<>& handler);

    template <class Message>
        requires(!std::is_convertible_v<Message, std::string_view>)
    void Raise(Message message) {
        Deliver(KeyOfEvent<Message>(), typeid(Message), &message);
    }

    /// Also reaches the handlers of a bare key. Does nothing for an unknown key or another type's.
    template <class Message>
    void Raise(std::string_view key, Message message) {
        Deliver(key, typeid(Message), &message);
    }

    /// Logs an error for an unknown key, and throws std::logic_error for one that carries a message.
    void Raise(std::string_view key) { Deliver(key, typeid(void), nullptr); }

protected:
    using Call = std::function<void(const void* message)>;

    virtual Subscription Add(std::string_view key, const std::type_info& type, DelegateBase handler,
                             Call call) = 0;
    virtual void Deliver(std::string_view key, const std::type_info& type, const void* message) = 0;
};

class EventContainer;

/// The application has one, and so has every window. None forwards to another.
class EventBus final : public IEventBus {
public:
    bool ContainEvent(std::string_view key) const;

private:
    Subscription Add(std::string_view key, const std::type_info& type, DelegateBase handler,
                     Call call) override;
    void Deliver(std::string_view key, const std::type_info& type, const void* message) override;

    OrderedMap<std::string, std::shared_ptr<EventContainer>> _eventContainers;
};

}  // namespace jigsaw::inline events
