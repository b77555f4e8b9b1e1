#pragma once

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace jigsaw::inline engine {

struct MemoryPoolSettings {
    int initialSize = 0;
    int maxSize = std::numeric_limits<int>::max();
};

/// Reuses items, the last returned first, and grows one item at a time. `Item` is a `std::shared_ptr` or
/// a `Handle`; one that has died while it waited is skipped.
template <class Item>
class MemoryPool {
public:
    struct Hooks {
        std::function<void(const Item&)> created;
        std::function<void(const Item&)> spawned;
        std::function<void(const Item&)> despawned;
        std::function<void(const Item&)> destroyed;
    };

    explicit MemoryPool(std::function<Item()> create, MemoryPoolSettings settings = {}, Hooks hooks = {})
        : _create(std::move(create)), _hooks(std::move(hooks)), _maxSize(settings.maxSize) {
        for (int i = 0; i < settings.initialSize; ++i) _inactive.push_back(Create());
    }

    Item Spawn() {
        while (!_inactive.empty() && !_inactive.back()) _inactive.pop_back();
        Item item = _inactive.empty() ? Create() : Pop();
        ++_countActive;
        Call(_hooks.spawned, item);
        return item;
    }

    /// Each spawned item comes back at most once.
    void Despawn(Item item) {
        --_countActive;
        _inactive.push_back(item);
        Call(_hooks.despawned, item);
        ShrinkTo(_maxSize);
    }

    /// Discards the inactive items, newest first. Active ones may still be despawned.
    void Clear() { ShrinkTo(0); }

    int CountActive() const { return _countActive; }
    int CountInactive() const { return static_cast<int>(_inactive.size()); }
    int CountTotal() const { return CountActive() + CountInactive(); }

private:
    static void Call(const std::function<void(const Item&)>& hook, const Item& item) {
        if (hook && item) hook(item);
    }

    Item Create() {
        Item item = _create();
        Call(_hooks.created, item);
        return item;
    }

    Item Pop() {
        Item item = std::move(_inactive.back());
        _inactive.pop_back();
        return item;
    }

    void ShrinkTo(int size) {
        while (CountInactive() > size) Call(_hooks.destroyed, Pop());
    }

    std::function<Item()> _create;
    Hooks _hooks;
    int _maxSize;
    int _countActive = 0;
    std::vector<Item> _inactive;
};

}  // namespace jigsaw::inline engine
