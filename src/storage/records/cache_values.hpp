#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline storage {

/// Values by key in front of a place that is slower to ask. It has no policy of its own: what enters it and
/// when it is emptied is its owner's choice. Copies share the one dictionary that the owner made, so a value
/// set through one is seen through all. Keys are compared exactly, letter case included, and walked in the
/// order in which they came. One thread at a time, and a walk over `Keys` must not overlap a change.
template <class T>
class CacheValues {
public:
    using Dictionary = OrderedMap<std::string, T>;

    explicit CacheValues(std::shared_ptr<Dictionary> values) : _values(std::move(values)) {}

    std::size_t Count() const { return _values->size(); }
    bool IsEmpty() const { return Count() == 0; }
    /// The dictionary's own keys, not a copy: a key set later shows in it.
    auto Keys() const { return std::views::keys(std::as_const(*_values)); }

    /// As `Get`: an unknown key reads as `T{}` and is not added. Values are written with `Set`.
    T operator[](std::string_view key) const { return Get(key); }

    /// Adds the entry, or replaces the value of a key already there.
    void Set(std::string_view key, T value) const {
        _values->insert_or_assign(std::string(key), std::move(value));
    }
    /// `T{}` where the key is absent, which adds nothing.
    T Get(std::string_view key) const {
        const auto found = _values->find(key);
        return found != _values->end() ? found->second : T{};
    }
    /// False, with `T{}` in `value`, where the key is absent.
    bool TryGetValue(std::string_view key, T& value) const {
        const auto found = _values->find(key);
        value = found != _values->end() ? found->second : T{};
        return found != _values->end();
    }
    /// The value in place, null where the key is absent; valid until the key is removed.
    const T* Find(std::string_view key) const { return _values->TryGet(key); }
    bool ContainsKey(std::string_view key) const { return _values->contains(key); }
    void Remove(std::string_view key) const {
        if (const auto found = _values->find(key); found != _values->end()) _values->erase(found);
    }
    void Clear() const { _values->clear(); }

private:
    std::shared_ptr<Dictionary> _values;
};

}  // namespace jigsaw::inline storage
