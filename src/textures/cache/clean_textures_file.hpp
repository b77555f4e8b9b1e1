// Deletes the cached picture files that have expired, once in each launch.
#pragma once

#include <string>
#include <vector>

#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline app {
class IProviderTime;
}

namespace jigsaw::inline textures {

class IServiceTextureCacheFile;
class IServiceTextureStateFile;

class IProviderTexturesToCleanFile {
public:
    virtual ~IProviderTexturesToCleanFile() = default;
    virtual std::vector<std::string> ProvideTextures(const std::string& quality) const = 0;
};

class ProviderTexturesToCleanFile final : public IProviderTexturesToCleanFile {
public:
    explicit ProviderTexturesToCleanFile(IServiceTextureStateFile& states) : _states(states) {}

    std::vector<std::string> ProvideTextures(const std::string& quality) const override;

private:
    IServiceTextureStateFile& _states;
};

class IStrategyGetTexturesToCleanFile {
public:
    virtual ~IStrategyGetTexturesToCleanFile() = default;

    /// Asked at each key's turn: the game runs on during the pass, and may renew or block a file meanwhile.
    virtual bool ShouldClean(const std::string& quality, const std::string& keyTexture) const = 0;
};

class StrategyGetTexturesToCleanFile final : public IStrategyGetTexturesToCleanFile {
public:
    StrategyGetTexturesToCleanFile(IProviderTime& providerTime, IServiceTextureStateFile& states)
        : _providerTime(providerTime), _states(states) {}

    bool ShouldClean(const std::string& quality, const std::string& keyTexture) const override;

private:
    IProviderTime& _providerTime;
    IServiceTextureStateFile& _states;
};

class IServiceCleanTexturesFile {
public:
    virtual ~IServiceCleanTexturesFile() = default;
    virtual Task<> CleanTextures(std::string quality, const IStrategyGetTexturesToCleanFile* strategy) = 0;
};

class ServiceCleanTexturesFile final : public Owner, public IServiceCleanTexturesFile {
public:
    ServiceCleanTexturesFile(IProviderTexturesToCleanFile& candidates, IServiceTextureCacheFile& cache)
        : _candidates(candidates), _cache(cache) {}

    Task<> CleanTextures(std::string quality, const IStrategyGetTexturesToCleanFile* strategy) override;

private:
    IProviderTexturesToCleanFile& _candidates;
    IServiceTextureCacheFile& _cache;
};

/// The start-up does not wait for the pass. The first failure is logged and ends it.
class ControllerCleanTexturesFile final : public Owner, public IInitializableProject {
public:
    ControllerCleanTexturesFile(IServiceCleanTexturesFile& cleaner, IStrategyGetTexturesToCleanFile& strategy)
        : _cleaner(cleaner), _strategy(strategy) {}

    Task<> InitializeProject() override;

private:
    Task<> CleanTextures();

    IServiceCleanTexturesFile& _cleaner;
    IStrategyGetTexturesToCleanFile& _strategy;
};

}  // namespace jigsaw::inline textures
