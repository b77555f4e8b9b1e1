#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace jigsaw::inline engine::ecs_detail {

/// Numbers the types of components and channels densely, before `main`, for lookup by index.
std::size_t NextTypeIndex();

template <class T>
inline const std::size_t typeIndex = NextTypeIndex();

struct ComponentType {
    const std::size_t& index;
    const std::type_info& info;
    std::size_t size;
    /// Null for a type that needs no destructor, which lets a store drop all of its components at once.
    void (*destroy)(void*);
};

template <class T>
void DestroyComponent(void* component) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    static_cast<T*>(component)->~T();
}

template <class T>
inline constexpr ComponentType componentType{
    typeIndex<T>, typeid(T), sizeof(T), std::is_trivially_destructible_v<T> ? nullptr : &DestroyComponent<T>};

struct FilterState;

/// A set of entity slots in two editions: the present one, and the one that filters see.
class SlotSet {
public:
    static constexpr std::uint32_t WordBits = 64;

    /// The set enters itself in `changed` whenever it comes to need a `Commit`.
    explicit SlotSet(std::vector<SlotSet*>& changed) : _changed(changed) {}

    bool Contains(std::uint32_t slot) const { return Word(_present, slot / WordBits) >> slot % WordBits & 1; }
    void Insert(std::uint32_t slot);
    void Erase(std::uint32_t slot);

    std::size_t WordCount() const { return _present.size(); }
    std::uint64_t PresentWord(std::size_t index) const { return Word(_present, index); }
    std::uint64_t CommittedWord(std::size_t index) const { return Word(_committed, index); }

    /// Empties one word of the set, and gives what it held.
    std::uint64_t TakeWord(std::size_t index);

    void AddReader(FilterState& filter) { _readers.push_back(&filter); }
    /// Shows the changes to the filters that read this set.
    void Commit();

private:
    static std::uint64_t Word(const std::vector<std::uint64_t>& words, std::size_t index) {
        return index < words.size() ? words[index] : 0;
    }

    void MarkChanged() {
        if (!_isChanged) EnterChanged();
    }
    void EnterChanged();

    std::vector<std::uint64_t> _present;
    std::vector<std::uint64_t> _committed;
    std::vector<FilterState*> _readers;
    std::vector<SlotSet*>& _changed;
    bool _isChanged = false;
};

/// The components of one type, by entity slot. They lie in pages that never move.
class ComponentStore {
public:
    ComponentStore(const ComponentType& type, std::vector<SlotSet*>& changed)
        : _type(type), _slots(changed) {}

    SlotSet& Slots() { return _slots; }
    void* Find(std::uint32_t slot) const { return _slots.Contains(slot) ? Address(slot) : nullptr; }

    /// Enters the slot and gives the memory in which the caller constructs its component.
    void* Add(std::uint32_t slot);
    bool Remove(std::uint32_t slot);
    void RemoveAll();

private:
    void* Address(std::uint32_t slot) const {
        return _pages[slot / SlotSet::WordBits].get() + slot % SlotSet::WordBits * _type.size;
    }

    const ComponentType& _type;
    SlotSet _slots;
    std::vector<std::unique_ptr<std::byte[]>> _pages;
    std::size_t _count = 0;
};

}  // namespace jigsaw::inline engine::ecs_detail
