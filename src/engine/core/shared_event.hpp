#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

/// An event that any thread may join and leave, with no lock. Each change builds a new list of handlers and
/// swaps it in by compare-and-swap, trying again when another thread changed the list first, so no change is
/// lost. A call walks the list that stood when it began: a handler added during a call waits for the next
/// one, and one that leaves during a call on another thread may still get that call.
template <class... Args>
class SharedEvent {
public:
    using Handler = Delegate<void(Args...)>;

    SharedEvent() = default;
    SharedEvent(const SharedEvent&) = delete;
    SharedEvent& operator=(const SharedEvent&) = delete;

    Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        const std::uint64_t id = _handlers->Add(std::move(handler));
        return Subscription([weak = std::weak_ptr(_handlers), id] {
            if (const auto handlers = weak.lock()) handlers->Remove(id);
        });
    }
    /// Enough for a receiver that is an `Owner`: its handler falls silent with it, and the next change of the
    /// list leaves it out.
    void operator+=(const Handler& handler) { Subscribe(handler).Detach(); }

    void operator()(Args... args) const {
        const std::shared_ptr<const List> slots = _handlers->slots.load();
        for (const Slot& slot : *slots) slot.handler(args...);
    }

    /// The handlers whose receivers are alive.
    std::size_t Count() const {
        const std::shared_ptr<const List> slots = _handlers->slots.load();
        return std::ranges::count_if(*slots, [](const Slot& slot) { return bool(slot.handler); });
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::vector<Slot>;

    struct Handlers {
        std::atomic<std::shared_ptr<const List>> slots{std::make_shared<const List>()};
        std::atomic<std::uint64_t> nextId = 0;

        std::uint64_t Add(Handler handler) {
            const std::uint64_t id = nextId++;
            Replace([&](const List& current, List& next) {
                Keep(current, next, [](const Slot&) { return true; });
                next.push_back({id, handler});
            });
            return id;
        }

        void Remove(std::uint64_t id) {
            Replace([id](const List& current, List& next) {
                Keep(current, next, [id](const Slot& slot) { return slot.id != id; });
            });
        }

        /// The silent handlers of ended receivers go with any change.
        template <class Filter>
        static void Keep(const List& current, List& next, Filter filter) {
            next.reserve(current.size() + 1);
            for (const Slot& slot : current) {
                if (!slot.handler.HasEnded() && filter(slot)) next.push_back(slot);
            }
        }

        /// The list that is replaced goes when its last reader lets go of it, outside any swap: what a
        /// handler captured may come back to this list as it is destroyed.
        template <class Build>
        void Replace(Build build) {
            std::shared_ptr<const List> current = slots.load();
            std::shared_ptr<List> next;
            do {
                next = std::make_shared<List>();
                build(*current, *next);
            } while (!slots.compare_exchange_weak(current, std::shared_ptr<const List>(next)));
        }
    };

    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

}  // namespace jigsaw::inline engine
