/*
 * Keeps pools of level ids in a storage and draws random ids from them. A handler fills a pool
 * from its provider, a draw copies the ids of a pool or of one tag into a shared buffer, and each
 * id picked is then removed from the stored pools. The pools must be filled before a draw by tag,
 * or there is nothing to pick from. Picks of several ids are spread along the list, one for each
 * slice.
 */
#include "features/content/content_pools.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/date_time.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline features {
namespace {

std::vector<std::string> KeysOf(const OrderedMap<std::string, bool>& ids) {
    std::vector<std::string> keys;
    for (const auto& [id, present] : ids) keys.push_back(id);
    return keys;
}

/// The i-th of `count` spread picks. Only the last slices can shrink onto a position that the one before
/// has drawn, and then the nearest one still free below it is taken, so that no id is drawn twice.
int NextFreePosition(int i, float range, int size, const std::vector<int>& taken) {
    // With 5 ids and 4 picks the slices cover 0 to 2, then 3, 4 and 4 again. The last pick finds 4
    // and 3 taken and steps down to 2 or, if that is gone too, to 1. Below 0 the search wraps to
    // the end. It ends only because fewer positions are taken than the list has.
    int position = ExtensionsContentPool::GetNextIndexInterval(i, range, size);
    while (std::ranges::count(taken, position) > 0) position = (position + size - 1) % size;
    return position;
}

}  // namespace

void ContentPool::Add(std::string_view levelId, const std::vector<std::string>& tags) {
    _models[levelId] = true;
    for (const std::string& tag : tags) _mapTags[tag][levelId] = true;
}

void ContentPool::Remove(std::string_view levelId) {
    _models.erase(levelId);
    // The id may stand under several tags, so each one is searched. A tag that loses its last id
    // stays as a key with an empty set.
    for (auto& [tag, ids] : _mapTags) ids.erase(levelId);
}

std::vector<std::string> ContentPool::GetModels() const {
    return KeysOf(_models);
}

std::vector<std::string> ContentPool::GetModelsForTag(std::string_view tag) const {
    // A tag that the pool does not know gives an empty list.
    return KeysOf(_mapTags.GetOr(tag, {}));
}

std::string ContentPool::ToString() const {
    return RirEreruv::Pretty(_models);
}

void ContentPool::Describe(Fields<ContentPool>& fields) {
    fields("m", &ContentPool::_models);
    fields("t", &ContentPool::_mapTags);
}

void ContainerPools::RemoveModel(std::string_view levelId) {
    for (const std::string& key : _storage.Keys()) {
        // The pool is changed as a local copy, so the removal counts only once the pool is set
        // again under its key.
        ContentPool pool = _storage.Get(key);
        pool.Remove(levelId);
        _storage.Set(key, std::move(pool));
    }
}

void ContainerPools::Clear() {
    for (const std::string& key : _storage.Keys()) _storage.Remove(key);
}

void HandlerContentPoolLevels::FillPool(IContainerPools& pools) {
    ContentPool::Ids models;
    ContentPool::MapTags mapTags;
    // The pool is built from nothing, so ids drawn earlier come back if the provider still has
    // them. A level without tags is found only among the models.
    _levels.Provide().ForEach([&](const ModelLevel& level) {
        models[level.id] = true;
        for (const std::string& tag : level.GetComponent<ComponentConfigLevelTags>().Tags)
            mapTags[tag][level.id] = true;
    });
    pools.SetContentPool(_keyPool, std::move(models), std::move(mapTags));
}

RandomGenerator& ExtensionsContentPool::Random() {
    static RandomGenerator random(static_cast<std::uint64_t>(DateTime::Now().Millisecond()));
    return random;
}

std::vector<std::string>& ExtensionsContentPool::Buffer() {
    static std::vector<std::string> buffer;
    return buffer;
}

std::optional<std::string> ExtensionsContentPool::PopNextRandomOne(
    IContainerPools& containerPools, const std::vector<std::string>& sourceModels) {
    std::vector<std::string>& buffer = Buffer();
    buffer.assign(sourceModels.begin(), sourceModels.end());
    if (buffer.empty()) return std::nullopt;
    // The upper bound is exclusive. The id is copied out, because the next draw overwrites the
    // shared buffer.
    std::string id = buffer[Random().Range(0, static_cast<int>(buffer.size()))];
    containerPools.RemoveModel(id);
    return id;
}

std::optional<std::string> ExtensionsContentPool::PopNextRandomOneFromTag(IContainerPools& containerPools,
                                                                          std::string_view keyPool,
                                                                          std::string_view tag) {
    return PopNextRandomOne(containerPools, containerPools.GetContentPool(keyPool).GetModelsForTag(tag));
}

int ExtensionsContentPool::PopNextRandom(IContainerPools& containerPools,
                                         const std::vector<std::string>& modelsSource, int countRandom,
                                         std::vector<std::string>& bufList) {
    // A snapshot: the removals below do not shift it.
    std::vector<std::string>& buffer = Buffer();
    buffer.assign(modelsSource.begin(), modelsSource.end());
    const int size = static_cast<int>(buffer.size());
    if (size == 0) return 0;
    // When at least as many are asked for as there are, the whole list goes out in its own order.
    // Past this point there are more ids than picks, which NextFreePosition relies on.
    if (countRandom >= size) {
        for (const std::string& id : buffer) {
            bufList.push_back(id);
            containerPools.RemoveModel(id);
        }
        return size;
    }
    const float range = static_cast<float>(size) / static_cast<float>(countRandom);
    std::vector<int> taken;
    for (int i = 0; i < countRandom; ++i) {
        try {
            const int position = NextFreePosition(i, range, size, taken);
            // The position is noted and the id appended before the removal, so a removal that
            // throws neither frees the position for a later pick nor makes the returned count
            // wrong.
            taken.push_back(position);
            bufList.push_back(buffer[position]);
            containerPools.RemoveModel(buffer[position]);
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
        }
    }
    return countRandom;
}

int ExtensionsContentPool::PopNextRandomFromTag(IContainerPools& containerPools, std::string_view keyPool,
                                                std::string_view tag, int countRandom,
                                                std::vector<std::string>& bufList) {
    return PopNextRandom(containerPools, containerPools.GetContentPool(keyPool).GetModelsForTag(tag),
                         countRandom, bufList);
}

int ExtensionsContentPool::GetNextIndexInterval(int i, float range, int modelsCount) {
    const auto endOfSlice = [range](int slice) { return static_cast<int>(std::ceil((slice + 1) * range)); };
    // With 10 ids and 4 picks the range is 2.5 and the slices are 0 to 3, 4 to 5, 6 to 8 and 9.
    // Each starts one past the end of the slice before, and both bounds are held to the last
    // index.
    const int high = std::min(endOfSlice(i), modelsCount - 1);
    const int low = i == 0 ? 0 : std::min(endOfSlice(i - 1) + 1, high);
    return Random().Range(low, high + 1);
}

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

Binder<IHandlerContentPool> BindHandlerPool(Container& container,
                                            std::function<void(Container&)> installerMethod) {
    return container.BindSubContainer<IHandlerContentPool>(std::move(installerMethod));
}

}  // namespace jigsaw::DiExtensions
