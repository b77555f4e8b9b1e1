#include "textures/cache/clean_textures_file.hpp"

#include "app/time/provider_time.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_state_file.hpp"

namespace jigsaw::inline textures {

std::vector<std::string> ProviderTexturesToCleanFile::ProvideTextures(const std::string& quality) const {
    std::vector<std::string> keys = _states.GetAllTextures();
    std::erase_if(keys, [&](const std::string& key) { return _states.GetStateFile(key).quality != quality; });
    return keys;
}

bool StrategyGetTexturesToCleanFile::ShouldClean(const std::string& quality,
                                                 const std::string& keyTexture) const {
    const StateTextureFile state = _states.GetStateFile(keyTexture);
    return !state.blocked && state.quality == quality && state.dateExpiration < _providerTime.GetTimeNow();
}

Task<> ServiceCleanTexturesFile::CleanTextures(std::string quality,
                                               const IStrategyGetTexturesToCleanFile* strategy) {
    for (const std::string& key : _candidates.ProvideTextures(quality)) {
        if (strategy->ShouldClean(quality, key)) co_await _cache.RemoveTexture(key);
    }
}

Task<> ControllerCleanTexturesFile::InitializeProject() {
    CleanTextures().Forget();
    return {};
}

Task<> ControllerCleanTexturesFile::CleanTextures() {
    for (const char* quality : KeyTextureQuality::KeysQualities)
        co_await _cleaner.CleanTextures(quality, &_strategy);
}

}  // namespace jigsaw::inline textures
