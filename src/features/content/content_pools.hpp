// Named sets of level ids that generated content is drawn from. An id that is drawn leaves every pool, so
// that one round of drawing never offers a level twice.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

class IProviderModelsLevels;

class ContentPool {
public:
    /// A set, saved as an object whose values are all true.
    using Ids = OrderedMap<std::string, bool>;
    using MapTags = OrderedMap<std::string, Ids>;

    ContentPool() = default;
    ContentPool(Ids models, MapTags mapTags) : _models(std::move(models)), _mapTags(std::move(mapTags)) {}

    void Add(std::string_view levelId, const std::vector<std::string>& tags);
    void Remove(std::string_view levelId);
    void Clear() { *this = {}; }

    /// In the order of adding.
    std::vector<std::string> GetModels() const;
    std::vector<std::string> GetModelsForTag(std::string_view tag) const;

    std::string ToString() const;
    static void Describe(Fields<ContentPool>& fields);

private:
    Ids _models;
    MapTags _mapTags;
};

class IContainerPools {
public:
    virtual ~IContainerPools() = default;
    virtual void SetContentPool(std::string_view key, ContentPool pool) = 0;
    void SetContentPool(std::string_view key, ContentPool::Ids models, ContentPool::MapTags mapTags) {
        SetContentPool(key, ContentPool(std::move(models), std::move(mapTags)));
    }

    /// Empty for an unknown key.
    virtual ContentPool GetContentPool(std::string_view key) const = 0;

    /// From every pool.
    virtual void RemoveModel(std::string_view levelId) = 0;

    /// Drops every pool, whoever filled it.
    virtual void Clear() = 0;
};

class ContainerPools final : public IContainerPools {
public:
    static constexpr std::string_view FileName = "storage/content/pools/pools";

    explicit ContainerPools(IStorage<ContentPool>& storage) : _storage(storage) {}

    using IContainerPools::SetContentPool;
    void SetContentPool(std::string_view key, ContentPool pool) override {
        _storage.Set(key, std::move(pool));
    }
    ContentPool GetContentPool(std::string_view key) const override { return _storage.Get(key); }
    void RemoveModel(std::string_view levelId) override;
    void Clear() override;

private:
    IStorage<ContentPool>& _storage;
};

class IHandlerContentPool {
public:
    virtual ~IHandlerContentPool() = default;
    virtual void FillPool(IContainerPools& pools) = 0;
};

/// Fills one pool with the levels of its provider.
class HandlerContentPoolLevels final : public IHandlerContentPool {
public:
    HandlerContentPoolLevels(IProviderModelsLevels& levels, std::string keyPool)
        : _levels(levels), _keyPool(std::move(keyPool)) {}

    void FillPool(IContainerPools& pools) override;

private:
    IProviderModelsLevels& _levels;
    std::string _keyPool;
};

/// The draws over pools. Every drawn id leaves every pool at once. The draws share one generator, seeded at
/// the first draw, and one buffer, for the whole process; both belong to the main thread.
struct ExtensionsContentPool {
    /// Draws one of the ids, each as likely as any other; nothing when there are none.
    static std::optional<std::string> PopNextRandomOne(IContainerPools& containerPools,
                                                       const std::vector<std::string>& sourceModels);
    static std::optional<std::string> PopNextRandomOneFromTag(IContainerPools& containerPools,
                                                              std::string_view keyPool, std::string_view tag);

    /// Draws up to `countRandom` different ids, the i-th from the i-th of `countRandom` slices of the list,
    /// and answers how many it has appended to `bufList`. A pick whose removal from the pools fails is logged
    /// and stays drawn, and the draw goes on.
    static int PopNextRandom(IContainerPools& containerPools, const std::vector<std::string>& modelsSource,
                             int countRandom, std::vector<std::string>& bufList);
    static int PopNextRandomFromTag(IContainerPools& containerPools, std::string_view keyPool,
                                    std::string_view tag, int countRandom, std::vector<std::string>& bufList);

    /// A random position in the `i`th slice, `range` wide, of a list.
    static int GetNextIndexInterval(int i, float range, int modelsCount);

private:
    static RandomGenerator& Random();
    static std::vector<std::string>& Buffer();
};

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

/// `installerMethod` binds one `IHandlerContentPool`, and what it needs, in a container of its own.
Binder<IHandlerContentPool> BindHandlerPool(Container& container,
                                            std::function<void(Container&)> installerMethod);

}  // namespace jigsaw::DiExtensions
