/*
 * Stores an event's handlers in a shared list, in order of rising ids. `Add` appends, removal
 * empties a slot, and `Compact` later erases the empty ones. `Raise` holds the list itself, so a
 * handler may change or destroy the event during the walk.
 */
#include "engine/core/event.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace jigsaw::inline engine {

// Removal only empties a slot, so that a call can walk by index; slots go when no call is under way.
struct EventBase::List {
    struct Slot {
        DelegateBase handler;
        std::uint64_t id;
    };

    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    int callsUnderWay = 0;

    // The handler goes last: what it captured may come back to this list as it is destroyed.
    static void Empty(Slot& slot) { const DelegateBase handler = std::exchange(slot.handler, {}); }

    void Compact() {
        if (callsUnderWay > 0) return;
        // Holds the handlers of ended receivers until the erase is over, since destroying them may
        // run code that reaches this list.
        std::vector<DelegateBase> silent;
        for (Slot& slot : slots) {
            if (slot.handler._target && !slot.handler) silent.push_back(std::exchange(slot.handler, {}));
        }
        std::erase_if(slots, [](const Slot& slot) { return !slot.handler; });
    }
};

std::size_t EventBase::Count() const {
    if (!_list) return 0;
    return std::ranges::count_if(_list->slots, [](const auto& slot) { return bool(slot.handler); });
}

void EventBase::Clear() {
    // Detached first, so that handlers being destroyed find the event empty. A `Raise` under way
    // still holds the list, sees its size drop to 0 and stops.
    const auto list = std::exchange(_list, nullptr);
    if (list) std::exchange(list->slots, {});
}

Subscription EventBase::Add(const DelegateBase& handler) {
    if (!handler) return {};
    if (!_list) _list = std::make_shared<List>();
    const auto list = _list;
    if (list->slots.size() == list->slots.capacity()) list->Compact();

    const auto id = list->nextId++;
    list->slots.push_back({handler, id});
    return Subscription([weak = std::weak_ptr(list), id] {
        const auto list = weak.lock();
        if (!list) return;
        // Ids rise and compaction keeps their order, so a binary search works. Once 1 is gone from
        // 0, 1, 2, a search for it lands on 2 and nothing is emptied.
        const auto slot = std::ranges::lower_bound(list->slots, id, {}, &List::Slot::id);
        if (slot != list->slots.end() && slot->id == id) List::Empty(*slot);
    });
}

void EventBase::Remove(const DelegateBase& handler) {
    if (!_list) return;
    const auto slot = std::find_if(_list->slots.rbegin(), _list->slots.rend(),
                                   [&](const auto& slot) { return slot.handler.Equals(handler); });
    if (slot != _list->slots.rend()) List::Empty(*slot);
}

bool EventBase::Contains(const DelegateBase& handler) const {
    // An empty handler would equal an emptied slot, as neither has a target.
    return _list && handler &&
           std::ranges::any_of(_list->slots, [&](const auto& slot) { return slot.handler.Equals(handler); });
}

void EventBase::Raise(void (*call)(Target&, void*), void* context) const {
    const auto list = _list;
    if (!list) return;

    bool sawEmptySlot = false;
    ++list->callsUnderWay;
    const Finally done([&] {
        --list->callsUnderWay;
        if (sawEmptySlot) list->Compact();
    });

    // With 3 slots at the start, a handler added meanwhile sits at index 3 and is not reached.
    const std::size_t count = list->slots.size();
    for (std::size_t i = 0; i < std::min(count, list->slots.size()); ++i) {
        // Copied, because a handler that adds another may reallocate the slots, and one that
        // removes itself empties this one.
        const DelegateBase handler = list->slots[i].handler;
        if (handler)
            call(*handler._target, context);
        else
            sawEmptySlot = true;
    }
}

}  // namespace jigsaw::inline engine
