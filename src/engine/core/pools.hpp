// Last-in-first-out caches of objects that are made and dropped often. For the main thread only.
// A collection that lives within one call needs none of this: a local one is simpler.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/cast.hpp"

namespace jigsaw::inline engine {

struct PoolCounters {
    int spawned = 0;
    int despawned = 0;
    int usedFromCache = 0;
    int newAllocated = 0;
};

class PoolRegistry;

/// The untyped pool behind the facades below.
class PoolInternalBase {
public:
    enum class OnSceneChange { Clear, Keep };

    /// Either step may be empty. `clear` runs on each object as it comes back.
    PoolInternalBase(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear,
                     OnSceneChange onSceneChange = OnSceneChange::Clear);
    PoolInternalBase(const PoolInternalBase&) = delete;
    ~PoolInternalBase();

    /// The object recycled last, else a new one; null when there is no step to make one. An object that
    /// somebody still holds is never handed out again, so recycling early or twice does no harm.
    SharedObject Spawn();
    /// Null is ignored.
    void Recycle(SharedObject instance);
    /// Fills the cache up to `count`.
    void Prewarm(int count);
    void ClearCache();

    /// Drops what every pool has cached, but for those that are to keep it.
    static void ClearCaches();
    /// The sums over all pools, which `ResetStat` leaves alone.
    static PoolCounters Totals();

    const PoolCounters& Counters() const { return _counters; }
    /// The objects made, less those dropped by `ClearCache`.
    int NewAllocatedCurrent() const { return _newAllocatedCurrent; }
    void ResetStat();
    std::string ToString() const;

private:
    SharedObject Create();
    void Count(int PoolCounters::* counter);

    std::function<SharedObject()> _create;
    std::function<void(ObjectRef)> _clear;
    OnSceneChange _onSceneChange;
    PoolRegistry& _registry;
    std::vector<SharedObject> _cache;
    PoolCounters _counters;
    int _newAllocatedCurrent = 0;
};

enum class PoolKind { Collection, Class, ClassKept, Subclasses };

/// The running game's one pool of `T`s.
template <class T, PoolKind Kind>
class Pool {
public:
    static std::shared_ptr<T> Spawn()
        requires(Kind != PoolKind::Subclasses)
    {
        return Internal().Spawn().template As<T>();
    }

    /// The object recycled last if it is a `Real`. Otherwise a new one, and the other stays where it is.
    template <std::derived_from<T> Real>
    static std::shared_ptr<Real> Spawn()
        requires(Kind == PoolKind::Subclasses)
    {
        SharedObject cached = Internal().Spawn();
        if (auto real = cached.As<Real>()) return real;
        Internal().Recycle(std::move(cached));
        return std::make_shared<Real>();
    }

    /// Clears the caller's pointer.
    static void Recycle(std::shared_ptr<T>& instance) {
        Internal().Recycle(std::exchange(instance, nullptr));
    }
    static void Recycle(const std::shared_ptr<T>& instance) { Internal().Recycle(instance); }

    /// For destructors: once the engine has gone, the object is only dropped.
    static void RecycleIfRunning(std::shared_ptr<T>& instance) noexcept {
        if (PoolInternalBase* pool = FindEngineLocal<Instance>()) {
            pool->Recycle(std::exchange(instance, nullptr));
        } else {
            instance = nullptr;
        }
    }

    static PoolInternalBase& Internal() { return EngineLocal<Instance>(); }

private:
    struct Instance : PoolInternalBase {
        Instance()
            : PoolInternalBase(Pool::Create, Pool::Clear,
                               Kind == PoolKind::ClassKept ? OnSceneChange::Keep : OnSceneChange::Clear) {}
    };

    static SharedObject Create() {
        if constexpr (Kind != PoolKind::Subclasses) return std::make_shared<T>();
        return {};
    }

    static void Clear([[maybe_unused]] ObjectRef object) {
        if constexpr (Kind == PoolKind::Collection) object.As<T>()->clear();
    }
};

// A collection comes back empty, with the storage that it had grown to.

template <class T>
using PoolList = Pool<std::vector<T>, PoolKind::Collection>;
template <class T>
using PoolStack = PoolList<T>;
template <class T>
using PoolHashSet = Pool<std::unordered_set<T>, PoolKind::Collection>;
template <class Key, class Value>
using PoolDictionary = Pool<std::unordered_map<Key, Value>, PoolKind::Collection>;

// An object comes back as it was recycled, so a pooled class resets itself. An `Owner` keeps its lifetime,
// and with it its handles, callbacks and waiting tasks.

template <class T>
using PoolClass = Pool<T, PoolKind::Class>;
/// Keeps its cache when the scene changes.
template <class T>
using PoolClassMainThread = Pool<T, PoolKind::ClassKept>;
template <class T>
using PoolClassCustom = Pool<T, PoolKind::Subclasses>;
template <class T>
using PoolClassInterface = PoolClassCustom<T>;

}  // namespace jigsaw::inline engine
