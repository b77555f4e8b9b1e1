// The storage library's set and list that the thread recording changes and the thread saving them share.
// Every call runs under the collection's own lock, which the thread holding it may take again.
#pragma once

#include <algorithm>
#include <mutex>
#include <span>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

namespace jigsaw::inline services::collector {

namespace detail {

/// What the set and the list share: one lock, taken for each call.
template <class Collection>
class Synchronized {
public:
    using Item = typename Collection::value_type;

    Synchronized() = default;
    /// Takes the collection over.
    explicit Synchronized(Collection items) : _items(std::move(items)) {}

    int Count() const {
        return Locked([](const Collection& items) { return static_cast<int>(items.size()); });
    }

    bool IsReadOnly() const { return false; }

    void Clear() {
        Locked([](Collection& items) { items.clear(); });
    }

    bool Contains(const Item& item) const {
        return Locked([&](const Collection& items) { return std::ranges::find(items, item) != items.end(); });
    }

    /// Throws std::out_of_range when the items do not fit from `arrayIndex` on.
    void CopyTo(std::span<Item> array, int arrayIndex) const {
        Locked([&](const Collection& items) {
            if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
                array.size() - arrayIndex < items.size())
                throw std::out_of_range("No room for the items in the array");
            std::ranges::copy(items, array.begin() + arrayIndex);
        });
    }

    /// The items as they are now: another thread may change the collection while the caller walks them.
    std::vector<Item> GetEnumerator() const {
        return Locked([](const Collection& items) { return std::vector<Item>(items.begin(), items.end()); });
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

}  // namespace detail

/// A hash set by the items' own equality.
template <class T>
class SynchronizedHashSet : public detail::Synchronized<std::unordered_set<T>> {
public:
    using SynchronizedHashSet::Synchronized::Synchronized;

    /// An item held already stays as it is.
    void Add(T item) {
        this->Locked([&](auto& set) { set.insert(std::move(item)); });
    }

    /// All under one hold of the lock. A synchronized source is read through its own lock.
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
class SynchronizedList : public detail::Synchronized<std::vector<T>> {
public:
    using SynchronizedList::Synchronized::Synchronized;

    T Get(int index) const {
        return this->Locked([&](const auto& list) { return list[Index(index, list.size())]; });
    }

    void Set(int index, T item) {
        this->Locked([&](auto& list) { list[Index(index, list.size())] = std::move(item); });
    }

    void Add(T item) {
        this->Locked([&](auto& list) { list.push_back(std::move(item)); });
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

    std::vector<T> CopyList() const { return this->GetEnumerator(); }

    /// Into the caller's list, which is emptied first: no list is made.
    void CopyList(std::vector<T>& buffer) const {
        this->Locked([&](const auto& list) { buffer.assign(list.begin(), list.end()); });
    }

private:
    static std::size_t Index(int index, std::size_t limit) {
        if (index < 0 || static_cast<std::size_t>(index) >= limit)
            throw std::out_of_range("No such place in the list");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace jigsaw::inline services::collector
