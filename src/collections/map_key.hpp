// Maps by text key that answer an unknown key with a default. Keys keep the order of their first use.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline collections {

template <class T>
class ContainerMapKey {
public:
    int Count() const { return static_cast<int>(_map.size()); }
    bool Contains(std::string_view key) const { return _map.contains(key); }

    /// Null for an unknown key. Valid until the map changes.
    const T* TryGetValue(std::string_view key) const {
        const auto found = _map.find(key);
        return found == _map.end() ? nullptr : &found->second;
    }

    T GetValue(std::string_view key) const {
        const T* value = TryGetValue(key);
        return value ? *value : T{};
    }

    void SetValue(std::string_view key, T value) { _map[key] = std::move(value); }

    /// Adds a default value for an unknown key.
    T& operator[](std::string_view key) { return _map[key]; }

    std::vector<std::string> GetKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : _map) keys.push_back(key);
        return keys;
    }

    auto begin() const { return _map.begin(); }
    auto end() const { return _map.end(); }

    void RemoveAtKey(std::string_view key) { _map.erase(key); }
    void Clear() { _map.clear(); }

private:
    OrderedMap<std::string, T> _map;
};

/// Items grouped by key, each group in the order added.
template <class T>
class MapKeyList {
public:
    int Count() const { return _mapLists.Count(); }
    std::vector<std::string> GetKeys() const { return _mapLists.GetKeys(); }
    void AddItem(std::string_view key, T item) { _mapLists[key].push_back(std::move(item)); }

    /// Valid until the map changes.
    std::span<const T> GetItems(std::string_view key) const {
        const std::vector<T>* items = _mapLists.TryGetValue(key);
        return items ? *items : std::span<const T>();
    }

    void Clear() { _mapLists.Clear(); }

private:
    ContainerMapKey<std::vector<T>> _mapLists;
};

}  // namespace jigsaw::inline collections
