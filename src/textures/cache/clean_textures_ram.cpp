/*
 * Trims the memory cache one quality at a time. A provider lists the pictures that are not blocked
 * and have been handed out, a strategy picks which of them go, and the service removes each with
 * its use record. Cache events only raise a flag in the controller, and a repeating task runs the
 * pass when it finds the flag up.
 */
#include "textures/cache/clean_textures_ram.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/task/repeat.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_cache_ram.hpp"

namespace jigsaw::inline textures {

void ConfigCleanTexturesRam::Describe(Fields<ConfigCleanTexturesRam>& fields) {
    fields("mapLimitByKeyQuality", &ConfigCleanTexturesRam::mapLimitByKeyQuality);
}

std::vector<std::string> StrategyGetTexturesToCleanRamWithLimit::GetTexturesToClean(
    const std::string& quality, std::vector<std::string> keys) {
    // A negative limit counts as 0, since it would put the end of the erased range before its
    // start.
    const int limit = std::max(_providerConfigCleanTexturesRam.GetLimitTextures(quality), 0);
    if (std::ssize(keys) <= limit) return {};
    std::ranges::sort(keys, std::greater{}, [this](const std::string& key) {
        return _serviceTextureUseRam.GetState(key).timeUsage;
    });
    // What is erased from the list stays in memory: with five keys and a limit of 2, the two last
    // used are spared and the three older ones returned.
    keys.erase(keys.begin(), keys.begin() + limit);
    return keys;
}

std::vector<std::string> ProviderTexturesToCleanRam::ProvideTextures(const std::string& quality) const {
    std::vector<std::string> keys;
    for (const SharedTexture& container : _serviceTextureCacheRam.GetTexturesInCache()) {
        if (container->Quality != quality || container->Blocked()) continue;
        if (_serviceTextureUseRam.GetState(container->KeyTexture).timeUsage != DateTime{})
            keys.push_back(container->KeyTexture);
    }
    return keys;
}

void ServiceCleanTexturesRam::CleanTextures(const std::string& quality,
                                            IStrategyGetTexturesToCleanRam& strategy) {
    for (const std::string& key :
         strategy.GetTexturesToClean(quality, _providerTexturesToCleanRam.ProvideTextures(quality))) {
        _serviceTextureCacheRam.RemoveTexture(key);
        // Otherwise a picture loaded again under this key would carry its old date and could be
        // cleaned before it is handed out.
        _serviceTextureUseRam.RemoveState(key);
    }
}

void CleanTexturesOfQualities(IServiceCleanTexturesRam& serviceCleanTexturesRam,
                              IStrategyGetTexturesToCleanRam& strategy,
                              const std::vector<std::string>& keysQualities) {
    // The loop is inside the try: if the second of three qualities throws, the third is not
    // reached.
    try {
        for (const std::string& quality : keysQualities)
            serviceCleanTexturesRam.CleanTextures(quality, strategy);
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
}

Task<> ControllerCleanTexturesRamOnAddedToCache::InitializeProject() {
    const Callback<> queue{this, &ControllerCleanTexturesRamOnAddedToCache::QueueCleanTextures};
    _serviceTextureCacheRam.OnBeforeAddedTexture += queue;
    _serviceTextureCacheRam.OnBlockChanged += queue;
    // Whatever came and went within a second is cleaned once, at its end.
    RepeatEvery(this, _delayTimeSpan, [this] {
        // The flag is cleared before the pass, so an event raised while cleaning asks for another
        // one.
        if (std::exchange(_shouldClean, false)) CleanTextures();
    }).Forget();
    return {};
}

void ControllerCleanTexturesRamOnAddedToCache::CleanTextures() {
    CleanTexturesOfQualities(_serviceCleanTexturesRam, _strategyGetTexturesToCleanRam, _keysQualities);
}

void ControllerCleanTexturesRamOnAddedToCache::QueueCleanTextures() {
    _shouldClean = true;
}

}  // namespace jigsaw::inline textures
