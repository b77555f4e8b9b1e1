#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/delegate.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

/// The list behind every `Event`. Handlers belong to the object they were given to: a copy starts empty.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }
    ~EventBase() { Clear(); }

    /// The handlers whose receivers are alive.
    std::size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }
    void Clear();

protected:
    using Target = DelegateBase::Target;

    Subscription Add(const DelegateBase& handler);
    void Remove(const DelegateBase& handler);
    bool Contains(const DelegateBase& handler) const;
    void Raise(void (*call)(Target&, void* context), void* context) const;

private:
    struct List;
    std::shared_ptr<List> _list;  // Made by the first handler.
};

/// A list of handlers, called in the order in which they were added.
///
/// A handler added during a call waits for the next one; a removed one is not called any more. A handler
/// may destroy the event, which ends the call, as does an exception. `+=` is enough for a receiver that is
/// an `Owner`, since its handlers leave with it; anything else keeps the result of `Subscribe`.
template <class... Args>
class Event : public EventBase {
public:
    using Handler = Delegate<void(Args...)>;

    Subscription Subscribe(const Handler& handler) { return Add(handler); }
    void operator+=(const Handler& handler) { Add(handler).Detach(); }

    /// Removes the last handler that equals this one, if any.
    void operator-=(const Handler& handler) { Remove(handler); }
    bool Has(const Handler& handler) const { return Contains(handler); }

    void operator()(Args... args) const {
        auto call = [&](Target& target) { static_cast<Handler::Callable&>(target).Call(Args(args)...); };
        Raise([](Target& target, void* context) { (*static_cast<decltype(call)*>(context))(target); }, &call);
    }
};

}  // namespace jigsaw::inline engine
