/*
 * Hands out recycled objects from the back of a vector and makes new ones when it has none to
 * give. PoolSteps does the caching; the two classes built on it differ in the registry they join
 * when constructed and leave when destroyed. A registry lets static calls reach the pools in it
 * and holds the sums, which Count raises along with the pool's own counters.
 */
#include "engine/core/pools.hpp"

#include <fmt/format.h>

#include "engine/core/errors.hpp"

namespace jigsaw::inline engine {

class PoolRegistry {
public:
    std::vector<PoolInternalBase*> pools;
    PoolCounters totals;
};

class PoolRegistryNoStackPool {
public:
    std::vector<PoolInternalBaseNoStackPool*> pools;
    PoolCounters totals;
};

PoolSteps::PoolSteps(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear,
                     PoolCounters& totals)
    : _create(std::move(create)), _clear(std::move(clear)), _totals(totals) {}

SharedObject PoolSteps::Spawn() {
    Count(&PoolCounters::spawned);
    while (!_cache.empty()) {
        SharedObject cached = std::move(_cache.back());
        _cache.pop_back();
        if (!cached) break;
        // A count above one means that somebody else still holds the object, so it is dropped from
        // the cache and the next is tried. With A recycled twice and held nowhere else, the first
        // A popped has a count of two and goes; the second has one and is returned.
        if (cached.Pointer().use_count() == 1) {
            Count(&PoolCounters::usedFromCache);
            return cached;
        }
    }
    return Create();
}

void PoolSteps::Recycle(SharedObject instance) {
    Count(&PoolCounters::despawned);
    if (_clear) {
        if (!instance) throw NullError("a null cannot be cleared and handed back");
        _clear(instance.Ref());
    }
    _cache.push_back(std::move(instance));
}

void PoolSteps::Prewarm(int count) {
    // cmp_less keeps a negative count from turning into a huge unsigned one, so it adds nothing.
    while (std::cmp_less(_cache.size(), count)) {
        SharedObject made = Create();
        if (!made) return;
        _cache.push_back(std::move(made));
    }
}

std::string PoolSteps::ToString() const {
    return fmt::format("Allocated: {}, Deallocated: {}, Used: {}, cached: {}, new: {}", _counters.spawned,
                       _counters.despawned, _counters.usedFromCache, _cache.size(), _counters.newAllocated);
}

SharedObject PoolSteps::Create() {
    // Counted even without a step to make one, so a Spawn that returns null still raises
    // newAllocated.
    Count(&PoolCounters::newAllocated);
    return _create ? _create() : SharedObject();
}

void PoolSteps::Count(int PoolCounters::* counter) {
    ++(_counters.*counter);
    ++(_totals.*counter);
}

PoolInternalBase::PoolInternalBase(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear)
    : PoolSteps(std::move(create), std::move(clear), EngineLocal<PoolRegistry>().totals),
      _registry(EngineLocal<PoolRegistry>()) {
    _registry.pools.push_back(this);
}

PoolInternalBase::~PoolInternalBase() {
    std::erase(_registry.pools, this);
}

void PoolInternalBase::ClearCache() {
    // Emptied first, since an object's destructor may recycle others.
    const std::vector<SharedObject> dropped = std::exchange(_cache, {});
    _dropped += static_cast<int>(dropped.size());
}

void PoolInternalBase::ClearCaches() {
    const auto& pools = EngineLocal<PoolRegistry>().pools;
    // Walked by index with the size read anew, since a destructor run by ClearCache may create a
    // pool and so grow the vector.
    for (std::size_t i = 0; i < pools.size(); ++i) pools[i]->ClearCache();
}

PoolCounters PoolInternalBase::Totals() {
    return EngineLocal<PoolRegistry>().totals;
}

void PoolInternalBase::ResetStat() {
    _counters = {};
    _dropped = 0;
}

PoolInternalBaseNoStackPool::PoolInternalBaseNoStackPool(std::function<SharedObject()> create,
                                                         std::function<void(ObjectRef)> clear)
    : PoolSteps(std::move(create), std::move(clear), EngineLocal<PoolRegistryNoStackPool>().totals),
      _registry(EngineLocal<PoolRegistryNoStackPool>()) {
    _registry.pools.push_back(this);
}

PoolInternalBaseNoStackPool::~PoolInternalBaseNoStackPool() {
    std::erase(_registry.pools, this);
}

void PoolInternalBaseNoStackPool::Clear() {
    auto& pools = EngineLocal<PoolRegistryNoStackPool>().pools;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        PoolInternalBaseNoStackPool& pool = *pools[i];
        const std::vector<SharedObject> dropped = std::exchange(pool._cache, {});
        pool._create = nullptr;
        pool._clear = nullptr;
    }
    // The pools themselves live on; their destructors later find nothing to erase here.
    pools.clear();
}

PoolCounters PoolInternalBaseNoStackPool::Totals() {
    return EngineLocal<PoolRegistryNoStackPool>().totals;
}

}  // namespace jigsaw::inline engine
