// Collections that several threads may share. Each call holds the collection's own lock, which the thread
// holding it may take again, for that call only: walk a copy, never the original.
#pragma once

#include <algorithm>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline engine {

template <class Collection>
class LockedCollection {
public:
    using Item = typename Collection::value_type;

    LockedCollection() = default;
    /// Takes the collection over, without a copy.
    explicit LockedCollection(Collection items) : _items(std::move(items)) {}

    int Count() const {
        return Locked([](const Collection& items) { return static_cast<int>(items.size()); });
    }

    bool IsEmpty() const { return Count() == 0; }
    bool IsReadOnly() const { return false; }

    void Clear() {
        Locked([](Collection& items) { items.clear(); });
    }

    /// Throws std::out_of_range, and copies nothing, when the items do not fit from `arrayIndex` on.
    void CopyTo(std::span<Item> array, int arrayIndex) const {
        Locked([&](const Collection& items) {
            if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
                array.size() - arrayIndex < items.size())
                throw std::out_of_range("No room for the items in the array");
            std::ranges::copy(items, array.begin() + arrayIndex);
        });
    }

    /// The items as they are now, to walk while other threads change the collection.
    std::vector<Item> GetEnumerator() const {
        return Locked([](const Collection& items) { return std::vector<Item>(items.begin(), items.end()); });
    }

    /// Into the caller's list, which is emptied first: no list is made.
    void CopyList(std::vector<Item>& buffer) const {
        Locked([&](const Collection& items) { buffer.assign(items.begin(), items.end()); });
    }

protected:
    /// The lock is given up whether the operation returns or throws.
    template <class Operation>
    auto Locked(Operation operation) const {
        const std::scoped_lock lock(_root);
        return operation(_items);
    }

private:
    mutable Collection _items;
    mutable std::recursive_mutex _root;
};

/// A set by the items' own equality; its copies list the items in the order of their first adding.
template <class T>
class SynchronizedHashSet : public LockedCollection<OrderedSet<T>> {
public:
    using SynchronizedHashSet::LockedCollection::LockedCollection;

    /// An item held already stays where it is.
    void Add(T item) {
        this->Locked([&](auto& set) { set.insert(std::move(item)); });
    }

    /// All under one hold of the lock. A locked source is read through its own lock, so between two sets
    /// this is used in one direction only.
    template <class Range>
    void AddRange(const Range& elements) {
        this->Locked([&](auto& set) {
            if constexpr (requires { elements.GetEnumerator(); }) {
                for (const T& item : elements.GetEnumerator()) set.insert(item);
            } else {
                for (const T& item : elements) set.insert(item);
            }
        });
    }

    bool Contains(const T& item) const {
        return this->Locked([&](const auto& set) { return set.contains(item); });
    }

    /// Whether it was there.
    bool Remove(const T& item) {
        return this->Locked([&](auto& set) { return set.erase(item) > 0; });
    }
};

/// An index out of range throws std::out_of_range, and the list stays as it was.
template <class T>
class ConcurrentList : public LockedCollection<std::vector<T>> {
public:
    using ConcurrentList::LockedCollection::LockedCollection;

    T Get(int index) const {
        return this->Locked([&](const auto& list) { return list[Index(index, list.size())]; });
    }

    void Set(int index, T item) {
        this->Locked([&](auto& list) { list[Index(index, list.size())] = std::move(item); });
    }

    void Add(T item) {
        this->Locked([&](auto& list) { list.push_back(std::move(item)); });
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// -1 when absent.
    int IndexOf(const T& item) const {
        return this->Locked([&](const auto& list) {
            const auto found = std::ranges::find(list, item);
            return found == list.end() ? -1 : static_cast<int>(found - list.begin());
        });
    }

    /// `index` may be `Count`, to add at the end.
    void Insert(int index, T item) {
        this->Locked(
            [&](auto& list) { list.insert(list.begin() + Index(index, list.size() + 1), std::move(item)); });
    }

    void RemoveAt(int index) {
        this->Locked([&](auto& list) { list.erase(list.begin() + Index(index, list.size())); });
    }

    /// Removes the first equal item, and says whether there was one.
    bool Remove(const T& item) {
        return this->Locked([&](auto& list) {
            const auto found = std::ranges::find(list, item);
            if (found == list.end()) return false;
            list.erase(found);
            return true;
        });
    }

    /// A snapshot, in order.
    std::vector<T> CopyList() const { return this->GetEnumerator(); }
    using ConcurrentList::LockedCollection::CopyList;

private:
    static std::size_t Index(int index, std::size_t limit) {
        if (index < 0 || static_cast<std::size_t>(index) >= limit)
            throw std::out_of_range("No such place in the list");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace jigsaw::inline engine
