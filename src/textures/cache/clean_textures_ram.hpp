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
    explicit ProviderConfigCleanTexturesRam(ConfigCleanTexturesRam configCleanTexturesRam)
        : _configCleanTexturesRam(std::move(configCleanTexturesRam)) {}

    int GetLimitTextures(const std::string& quality) override {
        return _configCleanTexturesRam.GetLimitTextures(quality);
    }

private:
    ConfigCleanTexturesRam _configCleanTexturesRam;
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
    StrategyGetTexturesToCleanRamWithLimit(IProviderConfigCleanTexturesRam& providerConfigCleanTexturesRam,
                                           IServiceTextureUseRam& serviceTextureUseRam)
        : _providerConfigCleanTexturesRam(providerConfigCleanTexturesRam),
          _serviceTextureUseRam(serviceTextureUseRam) {}

    std::vector<std::string> GetTexturesToClean(const std::string& quality,
                                                std::vector<std::string> keys) override;

private:
    IProviderConfigCleanTexturesRam& _providerConfigCleanTexturesRam;
    IServiceTextureUseRam& _serviceTextureUseRam;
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
    ProviderTexturesToCleanRam(IServiceTextureCacheRam& serviceTextureCacheRam,
                               IServiceTextureUseRam& serviceTextureUseRam)
        : _serviceTextureCacheRam(serviceTextureCacheRam), _serviceTextureUseRam(serviceTextureUseRam) {}

    std::vector<std::string> ProvideTextures(const std::string& quality) const override;

private:
    IServiceTextureCacheRam& _serviceTextureCacheRam;
    IServiceTextureUseRam& _serviceTextureUseRam;
};

class IServiceCleanTexturesRam {
public:
    virtual ~IServiceCleanTexturesRam() = default;

    virtual void CleanTextures(const std::string& quality, IStrategyGetTexturesToCleanRam& strategy) = 0;
};

class ServiceCleanTexturesRam final : public IServiceCleanTexturesRam {
public:
    ServiceCleanTexturesRam(IProviderTexturesToCleanRam& providerTexturesToCleanRam,
                            IServiceTextureCacheRam& serviceTextureCacheRam,
                            IServiceTextureUseRam& serviceTextureUseRam)
        : _providerTexturesToCleanRam(providerTexturesToCleanRam),
          _serviceTextureCacheRam(serviceTextureCacheRam),
          _serviceTextureUseRam(serviceTextureUseRam) {}

    void CleanTextures(const std::string& quality, IStrategyGetTexturesToCleanRam& strategy) override;

private:
    IProviderTexturesToCleanRam& _providerTexturesToCleanRam;
    IServiceTextureCacheRam& _serviceTextureCacheRam;
    IServiceTextureUseRam& _serviceTextureUseRam;
};

/// Each quality of `keysQualities` in turn. A failure is logged and ends the pass.
void CleanTexturesOfQualities(IServiceCleanTexturesRam& serviceCleanTexturesRam,
                              IStrategyGetTexturesToCleanRam& strategy,
                              const std::vector<std::string>& keysQualities);

/// Cleans a second after a picture was added or let go of, once for all that happened meanwhile.
class ControllerCleanTexturesRamOnAddedToCache final : public Owner, public IInitializableProject {
public:
    ControllerCleanTexturesRamOnAddedToCache(IStrategyGetTexturesToCleanRam& strategyGetTexturesToCleanRam,
                                             IServiceCleanTexturesRam& serviceCleanTexturesRam,
                                             IServiceTextureCacheRam& serviceTextureCacheRam,
                                             std::vector<std::string> keysQualities)
        : _strategyGetTexturesToCleanRam(strategyGetTexturesToCleanRam),
          _serviceCleanTexturesRam(serviceCleanTexturesRam),
          _serviceTextureCacheRam(serviceTextureCacheRam),
          _keysQualities(std::move(keysQualities)) {}

    Task<> InitializeProject() override;

private:
    void QueueCleanTextures();
    void CleanTextures();

    IStrategyGetTexturesToCleanRam& _strategyGetTexturesToCleanRam;
    IServiceCleanTexturesRam& _serviceCleanTexturesRam;
    IServiceTextureCacheRam& _serviceTextureCacheRam;
    /// In the order cleaned.
    std::vector<std::string> _keysQualities;
    /// Of game time.
    double _delayTimeSpan = 1;
    bool _shouldClean = false;
};

}  // namespace jigsaw::inline textures
