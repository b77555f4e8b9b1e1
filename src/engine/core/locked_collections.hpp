// Collections that several threads may share. The lock covers one call: walk a copy, never the original.
#pragma once

#include <mutex>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline engine {

template <class Collection>
class LockedCollection {
public:
    using Item = typename Collection::value_type;

    explicit LockedCollection(Collection items = {}) : _items(std::move(items)) {}

    int Count() const {
        return Locked([](auto& items) { return static_cast<int>(items.size()); });
    }

    bool IsEmpty() const { return Count() == 0; }

    /// A set keeps an item that it holds already where it is.
    void Add(Item item) {
        Locked([&](auto& items) {
            if constexpr (requires { items.push_back(std::move(item)); }) {
                items.push_back(std::move(item));
            } else {
                items.insert(std::move(item));
            }
        });
    }

    void Clear() {
        Locked([](auto& items) { items.clear(); });
    }

    std::vector<Item> CopyList() const {
        return Locked([](auto& items) { return std::vector<Item>(items.begin(), items.end()); });
    }

    /// Into the caller's list, which is emptied first: no list is made.
    void CopyList(std::vector<Item>& buffer) const {
        Locked([&](auto& items) { buffer.assign(items.begin(), items.end()); });
    }

protected:
    auto Locked(auto operation) const {
        const std::scoped_lock lock(_root);
        return operation(_items);
    }

private:
    mutable std::mutex _root;
    mutable Collection _items;
};

/// Its copies list the items in the order of their first adding.
template <class T>
class SynchronizedHashSet : public LockedCollection<OrderedSet<T>> {
public:
    using SynchronizedHashSet::LockedCollection::LockedCollection;

    bool Contains(const T& item) const {
        return this->Locked([&](auto& set) { return set.contains(item); });
    }

    bool Remove(const T& item) {
        return this->Locked([&](auto& set) { return set.erase(item) > 0; });
    }

    /// Under one hold of the lock.
    void AddRange(const std::vector<T>& elements) {
        this->Locked([&](auto& set) { set.insert(elements.begin(), elements.end()); });
    }
};

}  // namespace jigsaw::inline engine
