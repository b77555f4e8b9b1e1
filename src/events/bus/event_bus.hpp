#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/delegate.hpp"
#include "engine/core/type_name.hpp"
#include "events/bus/event_container.hpp"

namespace jigsaw::inline events {

/// The key that an event record travels under: its type's name, unless it declares a static `Key`.
template <class Message>
std::string_view KeyOfEvent() {
    if constexpr (requires { Message::Key; })
        return Message::Key;
    else
        return TypeName<Message>();
}

namespace keyed {

/// How a bus's operations take a key: a text key as a view, so that a raise allocates nothing.
template <class TKey>
struct KeyArgument {
    using Type = const TKey&;
};

template <>
struct KeyArgument<std::string> {
    using Type = std::string_view;
};

/// Lets parts of the game that do not know each other announce and observe events under keys of one type.
///
///     _bag.Add(bus.Register<EventAppPause>({this, &Session::OnPause}));
///     bus.Raise(EventAppPause{.Paused = true});
///
/// Handlers run inside `Raise` in the order of registration, those registered meanwhile included. A failing
/// handler is logged; it ends the delivery of a message, but not that of a bare key. The subscription that
/// `Register` answers takes the handler out when disposed; one that is dropped leaves it registered, which
/// suits a receiver that is an `Owner`, whose handler falls silent with it.
///
/// The first registration fixes whether a key carries a message, and of which type. Registering otherwise
/// throws std::logic_error, and an empty handler std::invalid_argument.
template <class TKey>
class IEventBus {
public:
    using Key = KeyArgument<TKey>::Type;

    virtual ~IEventBus() = default;

    EventSubscription<> Register(Key key, const Callback<>& handler);

    template <class TMessage>
    EventSubscription<TMessage> Register(Key key, const Callback<const TMessage&>& handler) {
        const auto container = std::dynamic_pointer_cast<IEventContainerActionParam<TMessage>>(
            ContainerOrCreate(key, &MakeContainer<TMessage>));
        if (!container) ThrowNotForType(key, typeid(TMessage));
        EventSubscription<TMessage> subscription(handler, container);
        container->AddSubscription(subscription);
        return subscription;
    }

    /// Under the record's own key.
    template <class TMessage>
        requires std::same_as<TKey, std::string>
    EventSubscription<TMessage> Register(const Callback<const TMessage&>& handler) {
        return Register<TMessage>(KeyOfEvent<TMessage>(), handler);
    }

    /// Logs an error for an unknown key, and throws std::logic_error for one that carries a message.
    void Raise(Key key);

    /// Also reaches the handlers of a bare key. Does nothing for an unknown key or another type's.
    template <class TMessage>
    void Raise(Key key, TMessage message) {
        IEventContainer* const container = Find(key);
        if (auto* typed = dynamic_cast<IEventContainerActionParam<TMessage>*>(container))
            typed->DeliverMessage(std::move(message));
        else if (auto* bare = dynamic_cast<IEventContainerAction*>(container))
            bare->DeliverMessage();
    }

    /// Under the record's own key.
    template <class TMessage>
        requires(std::same_as<TKey, std::string> && !std::is_convertible_v<TMessage, std::string_view>)
    void Raise(TMessage message) {
        Raise<TMessage>(KeyOfEvent<TMessage>(), std::move(message));
    }

protected:
    using MakeEventContainer = std::shared_ptr<IEventContainer> (*)();

    /// The key's container; `make` makes it at the key's first registration.
    virtual std::shared_ptr<IEventContainer> ContainerOrCreate(Key key, MakeEventContainer make) = 0;
    /// Null for a key that nobody has registered.
    virtual IEventContainer* Find(Key key) const = 0;

private:
    template <class T>
    static std::shared_ptr<IEventContainer> MakeContainer() {
        return std::make_shared<EventContainer<T>>();
    }

    [[noreturn]] static void ThrowNotForType(Key key, const std::type_info& type);
};

}  // namespace keyed

/// The bus of the game's text keys, which every consumer receives.
class IEventBus : public keyed::IEventBus<std::string> {};

/// A bus over keys of one type, which keeps a container for each key from its first registration on, for
/// its whole life. `Interface` is the bus interface it implements, `IEventBus<TKey>` or one built on it.
template <class TKey, class Interface = keyed::IEventBus<TKey>>
class EventBusKey : public Interface {
public:
    using Key = keyed::IEventBus<TKey>::Key;
    using MakeEventContainer = keyed::IEventBus<TKey>::MakeEventContainer;

    bool ContainEvent(Key key) const { return _eventContainers.contains(key); }

protected:
    std::shared_ptr<IEventContainer> ContainerOrCreate(Key key, MakeEventContainer make) override {
        if (!ContainEvent(key)) CreateEvent(key, make);
        return _eventContainers.find(key)->second;
    }

    IEventContainer* Find(Key key) const override {
        const auto found = _eventContainers.find(key);
        return found == _eventContainers.end() ? nullptr : found->second.get();
    }

private:
    /// Throws std::invalid_argument for a key that holds a container already.
    void CreateEvent(Key key, MakeEventContainer make);

    // Text keys are looked up by a view, so that a raise allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(Key key) const { return std::hash<std::remove_cvref_t<Key>>{}(key); }
    };

    std::unordered_map<TKey, std::shared_ptr<IEventContainer>, KeyHash, std::equal_to<>> _eventContainers;
};

extern template class keyed::IEventBus<std::string>;
extern template class EventBusKey<std::string, IEventBus>;

/// The application has one, and so has every window and every timer that ticks. None forwards to another.
class EventBus final : public EventBusKey<std::string, IEventBus> {};

}  // namespace jigsaw::inline events
