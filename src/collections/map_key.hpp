// Maps by text key that answer an unknown key with a default. Keys keep the order of their first use.
//
// Each is one pointer wide and borrows its collections from the pools only when it is first written, so an
// object can carry many that it may never fill. `Dispose` and the destructor hand them back. Main thread
// only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline collections {

template <class T>
class ContainerMapKey {
    using Map = OrderedMap<std::string, T>;

public:
    ContainerMapKey() = default;
    /// A copy borrows a dictionary of its own.
    ContainerMapKey(const ContainerMapKey& other) {
        if (!other._map || other._map->empty()) return;
        Borrowed() = *other._map;
    }
    ContainerMapKey(ContainerMapKey&& other) noexcept : _map(std::exchange(other._map, nullptr)) {}
    ContainerMapKey& operator=(ContainerMapKey other) noexcept {
        std::swap(_map, other._map);
        return *this;
    }
    ~ContainerMapKey() { HandBack(); }

    int Count() const { return _map ? static_cast<int>(_map->size()) : 0; }
    bool Contains(std::string_view key) const { return _map && _map->contains(key); }

    /// Null for an unknown key. Valid until the map changes.
    const T* TryGetValue(std::string_view key) const { return _map ? _map->TryGet(key) : nullptr; }

    T GetValue(std::string_view key) const {
        const T* value = TryGetValue(key);
        return value ? *value : T{};
    }

    void SetValue(std::string_view key, T value) { Borrowed().insert_or_assign(key, std::move(value)); }

    /// Adds a default value for an unknown key.
    T& operator[](std::string_view key) { return Borrowed()[key]; }

    std::vector<std::string> GetKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : *this) keys.push_back(key);
        return keys;
    }

    auto begin() const { return Entries().begin(); }
    auto end() const { return Entries().end(); }

    void RemoveAtKey(std::string_view key) {
        if (_map) _map->erase(key);
    }

    /// Keeps the dictionary borrowed.
    void Clear() {
        if (_map) _map->clear();
    }

    /// Hands the dictionary back, emptied. The next write borrows again.
    void Dispose() { HandBack(); }

private:
    const Map& Entries() const {
        static const Map none;
        return _map ? *_map : none;
    }

    Map& Borrowed() {
        if (!_map) _map = PoolDictionary<std::string, T>::Spawn();
        return *_map;
    }

    void HandBack() noexcept {
        if (_map) PoolDictionary<std::string, T>::RecycleIfRunning(_map);
    }

    std::shared_ptr<Map> _map;
};

/// Items grouped by key, each group in the order added, in lists borrowed from `PoolList<T>`.
template <class T>
class MapKeyList {
public:
    MapKeyList() = default;
    /// A copy borrows lists of its own.
    MapKeyList(const MapKeyList& other) {
        for (const auto& [key, items] : other._mapLists) {
            for (const T& item : *items) AddItem(key, item);
        }
    }
    MapKeyList(MapKeyList&&) noexcept = default;
    MapKeyList& operator=(MapKeyList other) noexcept {
        std::swap(_mapLists, other._mapLists);
        return *this;
    }
    ~MapKeyList() { Dispose(); }

    int Count() const { return _mapLists.Count(); }
    std::vector<std::string> GetKeys() const { return _mapLists.GetKeys(); }

    void AddItem(std::string_view key, T item) {
        std::shared_ptr<std::vector<T>>& items = _mapLists[key];
        if (!items) items = PoolList<T>::Spawn();
        items->push_back(std::move(item));
    }

    /// Valid until the map changes.
    std::span<const T> GetItems(std::string_view key) const {
        const auto* items = _mapLists.TryGetValue(key);
        return items && *items ? std::span<const T>(**items) : std::span<const T>();
    }

    /// Hands every list back, and then the map.
    void Dispose() noexcept {
        for (const auto& [key, items] : _mapLists) {
            if (std::shared_ptr<std::vector<T>> list = items) PoolList<T>::RecycleIfRunning(list);
        }
        _mapLists.Dispose();
    }

private:
    ContainerMapKey<std::shared_ptr<std::vector<T>>> _mapLists;
};

}  // namespace jigsaw::inline collections
