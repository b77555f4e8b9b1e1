#include "engine/core/pools.hpp"

#include <fmt/format.h>

namespace jigsaw::inline engine {

class PoolRegistry {
public:
    std::vector<PoolInternalBase*> pools;
    PoolCounters totals;
};

PoolInternalBase::PoolInternalBase(std::function<SharedObject()> create, std::function<void(ObjectRef)> clear,
                                   OnSceneChange onSceneChange)
    : _create(std::move(create)),
      _clear(std::move(clear)),
      _onSceneChange(onSceneChange),
      _registry(EngineLocal<PoolRegistry>()) {
    _registry.pools.push_back(this);
}

PoolInternalBase::~PoolInternalBase() {
    std::erase(_registry.pools, this);
}

SharedObject PoolInternalBase::Spawn() {
    Count(&PoolCounters::spawned);
    while (!_cache.empty()) {
        SharedObject cached = std::move(_cache.back());
        _cache.pop_back();
        if (cached.Pointer().use_count() == 1) {
            Count(&PoolCounters::usedFromCache);
            return cached;
        }
    }
    return Create();
}

void PoolInternalBase::Recycle(SharedObject instance) {
    if (!instance) return;
    Count(&PoolCounters::despawned);
    if (_clear) _clear(instance.Ref());
    _cache.push_back(std::move(instance));
}

void PoolInternalBase::Prewarm(int count) {
    while (std::cmp_less(_cache.size(), count)) {
        SharedObject made = Create();
        if (!made) return;
        _cache.push_back(std::move(made));
    }
}

void PoolInternalBase::ClearCache() {
    // Emptied first, since an object's destructor may recycle others.
    const std::vector<SharedObject> dropped = std::exchange(_cache, {});
    _newAllocatedCurrent -= static_cast<int>(dropped.size());
}

void PoolInternalBase::ClearCaches() {
    const auto& pools = EngineLocal<PoolRegistry>().pools;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        if (pools[i]->_onSceneChange == OnSceneChange::Clear) pools[i]->ClearCache();
    }
}

PoolCounters PoolInternalBase::Totals() {
    return EngineLocal<PoolRegistry>().totals;
}

void PoolInternalBase::ResetStat() {
    _counters = {};
    _newAllocatedCurrent = 0;
}

std::string PoolInternalBase::ToString() const {
    return fmt::format("Allocated: {}, Deallocated: {}, Used: {}, cached: {}, new: {}", _counters.spawned,
                       _counters.despawned, _counters.usedFromCache, _cache.size(), _counters.newAllocated);
}

SharedObject PoolInternalBase::Create() {
    Count(&PoolCounters::newAllocated);
    ++_newAllocatedCurrent;
    return _create ? _create() : SharedObject();
}

void PoolInternalBase::Count(int PoolCounters::* counter) {
    ++(_counters.*counter);
    ++(_registry.totals.*counter);
}

}  // namespace jigsaw::inline engine
