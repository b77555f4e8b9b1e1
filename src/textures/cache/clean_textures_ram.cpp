#include "textures/cache/clean_textures_ram.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/repeat.hpp"
#include "textures/cache/texture_cache_ram.hpp"

namespace jigsaw::inline textures {

void ConfigCleanTexturesRam::Describe(Fields<ConfigCleanTexturesRam>& fields) {
    fields("mapLimitByKeyQuality", &ConfigCleanTexturesRam::mapLimitByKeyQuality);
}

std::vector<std::string> StrategyGetTexturesToCleanRamWithLimit::GetTexturesToClean(
    const std::string& quality, std::vector<std::string> keys) {
    const int limit = std::max(_limits.GetLimitTextures(quality), 0);
    if (std::ssize(keys) <= limit) return {};
    std::ranges::sort(keys, std::greater{},
                      [this](const std::string& key) { return _uses.GetState(key).timeUsage; });
    keys.erase(keys.begin(), keys.begin() + limit);
    return keys;
}

std::vector<std::string> ProviderTexturesToCleanRam::ProvideTextures(const std::string& quality) const {
    std::vector<std::string> keys;
    for (const SharedTexture& container : _cache.GetTexturesInCache()) {
        if (container->Quality != quality || container->Blocked()) continue;
        if (_uses.GetState(container->KeyTexture).timeUsage != DateTime{})
            keys.push_back(container->KeyTexture);
    }
    return keys;
}

void IServiceCleanTexturesRam::CleanAllQualities(IStrategyGetTexturesToCleanRam& strategy) {
    Guarded([&] {
        for (const char* quality : KeyTextureQuality::KeysQualities) CleanTextures(quality, strategy);
    });
}

void ServiceCleanTexturesRam::CleanTextures(const std::string& quality,
                                            IStrategyGetTexturesToCleanRam& strategy) {
    for (const std::string& key :
         strategy.GetTexturesToClean(quality, _candidates.ProvideTextures(quality))) {
        _cache.RemoveTexture(key);
        _uses.RemoveState(key);
    }
}

Task<> ControllerCleanTexturesRamOnAddedToCache::InitializeProject() {
    const Callback<> queue{this, &ControllerCleanTexturesRamOnAddedToCache::QueueCleanTextures};
    _cache.OnBeforeAddedTexture += queue;
    _cache.OnBlockChanged += queue;
    // Whatever came and went within a second is cleaned once, at its end.
    constexpr double DelaySec = 1;
    RepeatEvery(this, DelaySec, [this] {
        if (std::exchange(_shouldClean, false)) _cleaner.CleanAllQualities(_strategy);
    }).Forget();
    return {};
}

void ControllerCleanTexturesRamOnAddedToCache::QueueCleanTextures() {
    _shouldClean = true;
}

}  // namespace jigsaw::inline textures
