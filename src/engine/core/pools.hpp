// Last-in-first-out caches of objects that are made and dropped often. For the main thread only.
// A collection that lives within one call needs none of this: a local one is simpler.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/cast.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline engine {

struct PoolCounters {
    int spawned = 0;
    int despawned = 0;
    int usedFromCache = 0;
    int newAllocated = 0;
};

/// The cache and the two steps that both pool classes share, and their counts.
class PoolSteps {
public:
    PoolSteps(const PoolSteps&) = delete;
    PoolSteps& operator=(const PoolSteps&) = delete;

    /// The object recycled last, else a new one; null when there is no step to make one. An object that
    /// somebody still holds is never handed out again, so recycling early or twice does no harm. A null on
    /// top of the cache counts as a miss.
    SharedObject Spawn();
    /// Counted in any case. A pool that clears what comes back throws `NullError` for a null and
    /// caches nothing; one that does not caches it.
    void Recycle(SharedObject instance);
    /// Fills the cache up to `count`.
    void Prewarm(int count);

    const PoolCounters& Counters() const { return _counters; }
    /// "Allocated: 1, Deallocated: 1, Used: 0, cached: 1, new: 1".
    std::string ToString() const;

protected:
    /// Either step may be empty. `clear` runs on each object as it comes back.
    PoolSteps(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear,
              PoolCounters& totals);
    ~PoolSteps() = default;

    SharedObject Create();
    void Count(int PoolCounters::* counter);

    std::function<SharedObject()> _create;
    std::function<void(ObjectRef)> _clear;
    std::vector<SharedObject> _cache;
    PoolCounters _counters;
    PoolCounters& _totals;
};

class PoolRegistry;

/// The untyped pool behind most facades below. A scene change drops what all of them have cached.
class PoolInternalBase : public PoolSteps {
public:
    PoolInternalBase(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear);
    ~PoolInternalBase();

    void ClearCache();

    /// Drops what every pool of this class has cached.
    static void ClearCaches();
    /// The sums over all pools of this class, which `ResetStat` leaves alone.
    static PoolCounters Totals();

    /// The objects made, less those dropped by `ClearCache`.
    int NewAllocatedCurrent() const { return _counters.newAllocated - _dropped; }
    void ResetStat();

private:
    PoolRegistry& _registry;
    int _dropped = 0;
};

class PoolRegistryNoStackPool;

/// The pool behind `PoolClassMainThread`, with a registry and sums of its own: a scene change leaves it be.
class PoolInternalBaseNoStackPool : public PoolSteps {
public:
    PoolInternalBaseNoStackPool(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear);
    ~PoolInternalBaseNoStackPool();

    /// Empties every pool of this class and takes their steps away, then forgets them all. Such a pool still
    /// caches what comes back, and spawns null once its cache is empty.
    static void Clear();
    static PoolCounters Totals();

private:
    PoolRegistryNoStackPool& _registry;
};

enum class PoolKind { Collection, Class, ClassKept, Subclasses, Interface };

/// The running game's one pool of `T`s.
template <class T, PoolKind Kind>
class Pool {
public:
    static std::shared_ptr<T> Spawn()
        requires(Kind != PoolKind::Subclasses && Kind != PoolKind::Interface)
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
        if (cached) Internal().Recycle(std::move(cached));
        return std::make_shared<Real>();
    }

    /// The object recycled last, which must be a `Real`; a new one when there is none.
    template <std::derived_from<T> Real>
    static std::shared_ptr<Real> Spawn()
        requires(Kind == PoolKind::Interface)
    {
        const SharedObject cached = Internal().Spawn();
        if (!cached) return std::make_shared<Real>();
        auto real = cached.As<Real>();
        if (!real) throw std::bad_cast();
        return real;
    }

    /// Clears the caller's pointer.
    static void Recycle(std::shared_ptr<T>& instance) {
        Internal().Recycle(std::exchange(instance, nullptr));
    }
    static void Recycle(const std::shared_ptr<T>& instance) { Internal().Recycle(instance); }

    /// For destructors: once the engine has gone, the object is only dropped. The caller hands back only
    /// what it holds, since a collection pool throws for a null.
    static void RecycleIfRunning(std::shared_ptr<T>& instance) noexcept {
        if (Internals* pool = FindEngineLocal<Instance>()) {
            pool->Recycle(std::exchange(instance, nullptr));
        } else {
            instance = nullptr;
        }
    }

    using Internals =
        std::conditional_t<Kind == PoolKind::ClassKept, PoolInternalBaseNoStackPool, PoolInternalBase>;
    static Internals& Internal() { return EngineLocal<Instance>(); }

private:
    struct Instance : Internals {
        Instance() : Internals(Create(), Clear()) {}
    };

    static std::function<SharedObject()> Create() {
        if constexpr (Kind == PoolKind::Subclasses || Kind == PoolKind::Interface)
            return {};
        else
            return [] { return SharedObject(std::make_shared<T>()); };
    }

    /// Only a collection is cleared as it comes back.
    static std::function<void(ObjectRef)> Clear() {
        if constexpr (Kind != PoolKind::Collection)
            return {};
        else
            return [](ObjectRef object) { object.As<T>()->clear(); };
    }
};

// A collection comes back empty, with the storage that it had grown to.

template <class T>
using PoolList = Pool<std::vector<T>, PoolKind::Collection>;
template <class T>
using PoolStack = PoolList<T>;
template <class T>
using PoolHashSet = Pool<std::unordered_set<T>, PoolKind::Collection>;
/// Walked in the order of first insertion.
template <class Key, class Value>
using PoolDictionary = Pool<OrderedMap<Key, Value>, PoolKind::Collection>;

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
using PoolClassInterface = Pool<T, PoolKind::Interface>;

}  // namespace jigsaw::inline engine
