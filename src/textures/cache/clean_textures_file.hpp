// Deletes the cached picture files that have expired, once in each launch.
#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline app {
class IProviderTime;
}

namespace jigsaw::inline textures {

class IServiceTextureCacheFile;
class IServiceTextureStateFile;

/// Texture keys worked out one at a time, as they are walked, so that each step sees what was done after the
/// step before. It is walked once; what it holds is let go when it ends or is dropped.
class SequenceTextureKeys {
public:
    /// The next key, or none at the end.
    using Next = std::function<std::optional<std::string>()>;

    explicit SequenceTextureKeys(Next next) : _next(std::move(next)) {}

    class Iterator {
    public:
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Next* next) : _next(next), _key((*next)()) {}

        std::string& operator*() const { return *_key; }
        Iterator& operator++() {
            _key = (*_next)();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_key; }

    private:
        Next* _next;
        mutable std::optional<std::string> _key;
    };

    Iterator begin() { return Iterator(&_next); }
    std::default_sentinel_t end() const { return {}; }

private:
    Next _next;
};

class IProviderTexturesToCleanFile {
public:
    virtual ~IProviderTexturesToCleanFile() = default;

    /// The keys of the records of that quality, in the records' order.
    virtual SequenceTextureKeys ProvideTextures(const std::string& quality) const = 0;
};

class ProviderTexturesToCleanFile final : public IProviderTexturesToCleanFile {
public:
    explicit ProviderTexturesToCleanFile(IServiceTextureStateFile& states) : _states(states) {}

    SequenceTextureKeys ProvideTextures(const std::string& quality) const override;

private:
    IServiceTextureStateFile& _states;
};

class IStrategyGetTexturesToCleanFile {
public:
    virtual ~IStrategyGetTexturesToCleanFile() = default;

    /// Those of `states` that may go. Each record is read at its key's turn: the game runs on during the
    /// pass, and may renew or block a file meanwhile.
    virtual SequenceTextureKeys GetTexturesToClean(const std::string& quality,
                                                   SequenceTextureKeys states) const = 0;
};

/// Picks the unblocked records of the quality that expired before the walk began.
class StrategyGetTexturesToCleanFile final : public IStrategyGetTexturesToCleanFile {
public:
    StrategyGetTexturesToCleanFile(IProviderTime& providerTime, IServiceTextureStateFile& states)
        : _providerTime(providerTime), _states(states) {}

    /// Its first step takes every key of `states`, so that no removal disturbs the walk of the records, and
    /// reads the clock once for the whole walk.
    SequenceTextureKeys GetTexturesToClean(const std::string& quality,
                                           SequenceTextureKeys states) const override;

private:
    IProviderTime& _providerTime;
    IServiceTextureStateFile& _states;
};

class IServiceCleanTexturesFile {
public:
    virtual ~IServiceCleanTexturesFile() = default;

    /// Removes the files and records that the strategy picks among those of the quality. The first failure
    /// ends it.
    virtual Task<> CleanTextures(std::string quality, const IStrategyGetTexturesToCleanFile* strategy) = 0;
};

class ServiceCleanTexturesFile final : public Owner, public IServiceCleanTexturesFile {
public:
    ServiceCleanTexturesFile(IProviderTexturesToCleanFile& provider, IServiceTextureCacheFile& cache)
        : _provider(provider), _cache(cache) {}

    Task<> CleanTextures(std::string quality, const IStrategyGetTexturesToCleanFile* strategy) override;

private:
    IProviderTexturesToCleanFile& _provider;
    IServiceTextureCacheFile& _cache;
};

/// The start-up does not wait for the pass. The first failure is logged and ends it, and the qualities after
/// it wait for the next launch.
///
/// The pass reads and removes the records, takes its list from the pool and reads the clock on the main
/// thread, which alone may touch them; each file is deleted on the file cache's worker.
class ControllerCleanTexturesFile final : public Owner, public IInitializableProject {
public:
    ControllerCleanTexturesFile(IServiceCleanTexturesFile& cleaner, IStrategyGetTexturesToCleanFile& strategy,
                                std::vector<std::string> keysQualities)
        : _cleaner(cleaner), _strategy(strategy), _keysQualities(std::move(keysQualities)) {}

    Task<> InitializeProject() override;

private:
    Task<> CleanTextures();

    IServiceCleanTexturesFile& _cleaner;
    IStrategyGetTexturesToCleanFile& _strategy;
    /// In the order cleaned.
    std::vector<std::string> _keysQualities;
};

}  // namespace jigsaw::inline textures
