#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

/// An event that any thread may join and leave. Each change swaps in a new list of handlers, so a call walks
/// the list that stood when it began: a handler added during a call waits for the next one, and one that
/// leaves during a call on another thread may still get that call.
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

    void operator()(Args... args) const {
        const std::shared_ptr<const List> slots = _handlers->Current();
        for (const Slot& slot : *slots) slot.handler(args...);
    }

    std::size_t Count() const { return _handlers->Current()->size(); }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::vector<Slot>;

    struct Handlers {
        std::mutex root;
        std::shared_ptr<const List> slots = std::make_shared<const List>();
        std::uint64_t nextId = 0;

        std::shared_ptr<const List> Current() {
            const std::scoped_lock lock(root);
            return slots;
        }

        std::uint64_t Add(Handler handler) {
            std::shared_ptr<const List> replaced;  // Goes after the lock: a call may still hold it.
            const std::scoped_lock lock(root);
            auto next = std::make_shared<List>(*slots);
            const std::uint64_t id = nextId++;
            next->push_back({id, std::move(handler)});
            replaced = std::exchange(slots, std::move(next));
            return id;
        }

        void Remove(std::uint64_t id) {
            // Goes after the lock: what a handler captured may come back to this list as it is destroyed.
            std::shared_ptr<const List> replaced;
            const std::scoped_lock lock(root);
            auto next = std::make_shared<List>();
            next->reserve(slots->size());
            for (const Slot& slot : *slots) {
                if (slot.id != id) next->push_back(slot);
            }
            replaced = std::exchange(slots, std::move(next));
        }
    };

    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

}  // namespace jigsaw::inline engine
