/*
 * Records which entity slots hold a component as bits in 64-bit words, and keeps the components
 * themselves in pages of 64 slots. Adding and removing change the present bits at once and enter
 * the set in the shared `changed` list. `Commit` later copies them to the bits that filters read
 * and marks those filters stale.
 */
#include "engine/entity/component_store.hpp"

#include <bit>

#include "engine/entity/filter.hpp"

namespace jigsaw::inline engine::ecs_detail {

std::size_t NextTypeIndex() {
    static constinit std::size_t count = 0;
    return count++;
}

void SlotSet::Insert(std::uint32_t slot) {
    // Slot 70 is bit 6 of word 1, so the set needs at least two words to hold it.
    if (slot / WordBits >= _present.size()) _present.resize(slot / WordBits + 1);
    _present[slot / WordBits] |= std::uint64_t{1} << slot % WordBits;
    MarkChanged();
}

void SlotSet::Erase(std::uint32_t slot) {
    // The slot must lie within the words; `Remove` makes sure by asking `Contains` first.
    _present[slot / WordBits] &= ~(std::uint64_t{1} << slot % WordBits);
    MarkChanged();
}

std::uint64_t SlotSet::TakeWord(std::size_t index) {
    const std::uint64_t word = std::exchange(_present[index], 0);
    if (word) MarkChanged();
    return word;
}

void SlotSet::EnterChanged() {
    _isChanged = true;
    _changed.push_back(this);
}

void SlotSet::Commit() {
    _isChanged = false;
    if (_committed == _present) return;
    _committed = _present;
    for (FilterState* filter : _readers) filter->isStale = true;
}

void* ComponentStore::Add(std::uint32_t slot) {
    const std::size_t page = slot / SlotSet::WordBits;
    if (page >= _pages.size()) _pages.resize(page + 1);
    // Growing the list moves only the page pointers, so existing components keep their addresses.
    if (!_pages[page]) {
        _pages[page] = std::make_unique_for_overwrite<std::byte[]>(SlotSet::WordBits * _type.size);
    }
    _slots.Insert(slot);
    ++_count;
    return Address(slot);
}

bool ComponentStore::Remove(std::uint32_t slot) {
    if (!_slots.Contains(slot)) return false;
    // The slot leaves the set before the destructor runs, so a lookup from there no longer finds
    // the dying component.
    _slots.Erase(slot);
    --_count;
    if (_type.destroy) _type.destroy(Address(slot));
    return true;
}

void ComponentStore::RemoveAll() {
    for (std::size_t index = 0; _count > 0 && index < _slots.WordCount(); ++index) {
        if (!_type.destroy) {
            _count -= static_cast<std::size_t>(std::popcount(_slots.TakeWord(index)));
            continue;
        }
        // One at a time: a destructor may look at, or add to, what is left.
        while (const std::uint64_t word = _slots.PresentWord(index)) {
            Remove(static_cast<std::uint32_t>(index * SlotSet::WordBits + std::countr_zero(word)));
        }
    }
}

}  // namespace jigsaw::inline engine::ecs_detail
