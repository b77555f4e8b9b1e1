// Drops pictures that nobody holds from memory. When to do so by scene and by window is in ui/textures.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline textures {

class IServiceTextureCacheRam;
class IServiceTextureUseRam;

/// How many unheld pictures of each quality are kept. A quality that is not named keeps none.
struct ConfigCleanTexturesRam {
    OrderedMap<std::string, int> mapLimitByKeyQuality;

    static void Describe(Fields<ConfigCleanTexturesRam>& fields);

    int GetLimitTextures(const std::string& quality) const { return mapLimitByKeyQuality.GetOr(quality, 0); }
};

class IProviderConfigCleanTexturesRam {
public:
    virtual ~IProviderConfigCleanTexturesRam() = default;
    virtual int GetLimitTextures(const std::string& quality) = 0;
};

/// The same limits in every scene.
class ProviderConfigCleanTexturesRam final : public IProviderConfigCleanTexturesRam {
public:
    explicit ProviderConfigCleanTexturesRam(ConfigCleanTexturesRam config) : _config(std::move(config)) {}

    int GetLimitTextures(const std::string& quality) override { return _config.GetLimitTextures(quality); }

private:
    ConfigCleanTexturesRam _config;
};

class IStrategyGetTexturesToCleanRam {
public:
    virtual ~IStrategyGetTexturesToCleanRam() = default;
    virtual std::vector<std::string> GetTexturesToClean(const std::string& quality,
                                                        std::vector<std::string> keys) = 0;
};

/// Spares the most recently used.
class StrategyGetTexturesToCleanRamWithLimit final : public IStrategyGetTexturesToCleanRam {
public:
    StrategyGetTexturesToCleanRamWithLimit(IProviderConfigCleanTexturesRam& limits,
                                           IServiceTextureUseRam& uses)
        : _limits(limits), _uses(uses) {}

    std::vector<std::string> GetTexturesToClean(const std::string& quality,
                                                std::vector<std::string> keys) override;

private:
    IProviderConfigCleanTexturesRam& _limits;
    IServiceTextureUseRam& _uses;
};

class StrategyGetTexturesToCleanRamAggressive final : public IStrategyGetTexturesToCleanRam {
public:
    std::vector<std::string> GetTexturesToClean(const std::string&, std::vector<std::string> keys) override {
        return keys;
    }
};

class IProviderTexturesToCleanRam {
public:
    virtual ~IProviderTexturesToCleanRam() = default;

    /// Those that nobody holds. One that has not been handed out yet is on its way to an owner, and is left
    /// out.
    virtual std::vector<std::string> ProvideTextures(const std::string& quality) const = 0;
};

class ProviderTexturesToCleanRam final : public IProviderTexturesToCleanRam {
public:
    ProviderTexturesToCleanRam(IServiceTextureCacheRam& cache, IServiceTextureUseRam& uses)
        : _cache(cache), _uses(uses) {}

    std::vector<std::string> ProvideTextures(const std::string& quality) const override;

private:
    IServiceTextureCacheRam& _cache;
    IServiceTextureUseRam& _uses;
};

class IServiceCleanTexturesRam {
public:
    virtual ~IServiceCleanTexturesRam() = default;

    virtual void CleanTextures(const std::string& quality, IStrategyGetTexturesToCleanRam& strategy) = 0;
    /// Each quality in turn. A failure is logged and ends the pass.
    void CleanAllQualities(IStrategyGetTexturesToCleanRam& strategy);
};

class ServiceCleanTexturesRam final : public IServiceCleanTexturesRam {
public:
    ServiceCleanTexturesRam(IProviderTexturesToCleanRam& candidates, IServiceTextureCacheRam& cache,
                            IServiceTextureUseRam& uses)
        : _candidates(candidates), _cache(cache), _uses(uses) {}

    void CleanTextures(const std::string& quality, IStrategyGetTexturesToCleanRam& strategy) override;

private:
    IProviderTexturesToCleanRam& _candidates;
    IServiceTextureCacheRam& _cache;
    IServiceTextureUseRam& _uses;
};

/// Cleans a second after a picture was added or let go of, once for all that happened meanwhile.
class ControllerCleanTexturesRamOnAddedToCache final : public Owner, public IInitializableProject {
public:
    ControllerCleanTexturesRamOnAddedToCache(IStrategyGetTexturesToCleanRam& strategy,
                                             IServiceCleanTexturesRam& cleaner,
                                             IServiceTextureCacheRam& cache)
        : _strategy(strategy), _cleaner(cleaner), _cache(cache) {}

    Task<> InitializeProject() override;

private:
    void QueueCleanTextures();

    IStrategyGetTexturesToCleanRam& _strategy;
    IServiceCleanTexturesRam& _cleaner;
    IServiceTextureCacheRam& _cache;
    bool _shouldClean = false;
};

}  // namespace jigsaw::inline textures
