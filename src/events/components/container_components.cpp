/*
 * Files components by type in a vector, with a hash table of positions beside it for lookup. An
 * addition appends, while a removal leaves a hole in the vector but repairs the table at once.
 * Growing the table or closing the holes rebuilds it from the hashes stored in the entries.
 */
#include "events/components/container_components.hpp"

#include <algorithm>
#include <bit>

#include "engine/core/type_name.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/types.hpp"

namespace jigsaw::inline events {

const MapComponents::Entry* MapComponents::Find(const std::type_info& type) const {
    if (_slots.empty()) return nullptr;
    const std::uint32_t slot = _slots[SlotOf(type, type.hash_code())];
    return slot ? &_entries[slot - 1] : nullptr;
}

// What is replaced or removed dies last, here and below: its destructor may look at the record.
void MapComponents::Set(const std::type_info& type, SharedObject component) {
    const std::size_t hash = type.hash_code();
    if (!_slots.empty()) {
        if (const std::uint32_t slot = _slots[SlotOf(type, hash)]) {
            // Swapping in place keeps the entry's position, and so its turn in a walk.
            std::swap(_entries[slot - 1].component, component);
            return;
        }
    }
    Reserve();
    _entries.push_back({&type, std::move(component), hash});
    _slots[SlotOf(type, hash)] = static_cast<std::uint32_t>(_entries.size());
}

void MapComponents::Remove(const std::type_info& type) {
    if (_slots.empty()) return;
    std::size_t slot = SlotOf(type, type.hash_code());
    if (!_slots[slot]) return;
    Entry& entry = _entries[_slots[slot] - 1];
    const SharedObject removed = std::move(entry.component);
    entry.type = nullptr;
    ++_holes;
    // Moves back each entry of the run after it that may stand in the emptied slot, so that no probe stops
    // short of it.
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t next = (slot + 1) & mask; _slots[next]; next = (next + 1) & mask) {
        const std::size_t home = _entries[_slots[next] - 1].hash & mask;
        // Distances are counted round the table, which the mask makes wrap. With 8 slots and slot
        // 3 emptied, an entry at 5 whose home is 2 moves, as 3 >= 2; one whose home is 4 stays, as
        // 1 < 2, because a probe from 4 would not find it in slot 3.
        if (((next - home) & mask) >= ((next - slot) & mask)) {
            _slots[slot] = _slots[next];
            slot = next;
        }
    }
    _slots[slot] = 0;
}

void MapComponents::clear() {
    std::ranges::fill(_slots, 0);
    _holes = 0;
    std::vector<Entry> removed = std::exchange(_entries, {});
    removed.clear();
    // Takes the emptied storage back, unless a destructor has added components meanwhile, which
    // must stay.
    if (_entries.empty()) _entries.swap(removed);
}

std::string MapComponents::ToString() const {
    std::string text;
    for (const Entry& entry : _entries) {
        if (!entry.type) continue;
        const TypeInfo* type = FindType(*entry.type);
        const std::string fields =
            type ? type->codec().ToJson(entry.component.Ref().address).DumpIndented() : "{}";
        text += TypeName(*entry.type) + ": " + fields + '\n';
    }
    return text;
}

// The probe ends because at least half the slots are empty. A filled slot never leads to a hole,
// so `type` can be dereferenced.
std::size_t MapComponents::SlotOf(const std::type_info& type, std::size_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = hash & mask;
    while (_slots[slot] && *_entries[_slots[slot] - 1].type != type) slot = (slot + 1) & mask;
    return slot;
}

void MapComponents::Reserve() {
    // Closing the holes shifts the entries behind them, so every position in the index must be
    // written anew.
    if (_holes > 0 && _holes >= Count()) {
        std::erase_if(_entries, [](const Entry& entry) { return !entry.type; });
        _holes = 0;
        Index();
    }
    // Holes left open count too, since they take up positions. With 8 slots, a fifth entry makes
    // 10 > 8, and `bit_ceil` rounds that up to 16 slots.
    if ((_entries.size() + 1) * 2 > _slots.size()) {
        _slots.assign(std::max<std::size_t>(8, std::bit_ceil((_entries.size() + 1) * 2)), 0);
        Index();
    }
}

void MapComponents::Index() {
    std::ranges::fill(_slots, 0);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].type)
            _slots[SlotOf(*_entries[i].type, _entries[i].hash)] = static_cast<std::uint32_t>(i + 1);
    }
}

}  // namespace jigsaw::inline events
