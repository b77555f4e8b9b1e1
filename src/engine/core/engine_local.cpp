/*
 * Keeps one object per type in a table of slots that the single live `EngineLocals` owns. Lookups
 * go through `current`, and `_created` notes the order in which objects were finished, which
 * `Clear` walks backwards.
 */
#include "engine/core/engine_local.hpp"

#include <stdexcept>

namespace jigsaw::inline engine {
namespace {

EngineLocals* current = nullptr;

}  // namespace

EngineLocals::EngineLocals() {
    if (current) throw std::logic_error("A Runtime exists already");
    current = this;
}

EngineLocals::~EngineLocals() {
    Clear();
    current = nullptr;
}

void EngineLocals::Clear() {
    while (!_created.empty()) {
        const Kind& kind = *_created.back();
        // Taken off before the destroy, which may push new kinds for the loop to end as well.
        _created.pop_back();
        // The slot is emptied afterwards: what the object owns may still look for it.
        kind.destroy(_slots[kind.slot]);
        _slots[kind.slot] = nullptr;
    }
}

bool EngineLocals::Exists() {
    return current != nullptr;
}

std::size_t EngineLocals::NewSlot() {
    static std::size_t count = 0;
    return count++;
}

void* EngineLocals::Find(const Kind& kind) {
    return current && kind.slot < current->_slots.size() ? current->_slots[kind.slot] : nullptr;
}

void* EngineLocals::FindOrCreate(const Kind& kind) {
    if (void* object = Find(kind)) return object;
    if (!current) throw std::logic_error("No Runtime exists");

    void* object = kind.create();
    // Sized after `create`, which may itself have made objects and grown the table. Slot 4 in a
    // table of two grows it to five.
    if (current->_slots.size() <= kind.slot) current->_slots.resize(kind.slot + 1);
    current->_slots[kind.slot] = object;
    current->_created.push_back(&kind);
    return object;
}

}  // namespace jigsaw::inline engine
