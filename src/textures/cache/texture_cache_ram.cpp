/*
 * Keeps the loaded pictures in one map and their times of use in another, both by key. Nothing
 * here ties the two, so whoever removes a picture has to remove its use record as well. The block
 * event of each added container is passed on as the cache's own.
 */
#include "textures/cache/texture_cache_ram.hpp"

namespace jigsaw::inline textures {

SharedTexture ServiceTextureCacheRam::GetGraphics(const std::string& keyTexture) const {
    const auto& map = _cacheContainerGraphics.Map();
    const auto found = map.find(keyTexture);
    return found == map.end() ? nullptr : found->second;
}

std::vector<SharedTexture> ServiceTextureCacheRam::GetTexturesInCache() const {
    std::vector<SharedTexture> containers;
    for (const auto& [key, container] : _cacheContainerGraphics.Map()) containers.push_back(container);
    return containers;
}

void ServiceTextureCacheRam::AddGraphics(const ModelTextureSource& source, const SharedTexture& container) {
    if (!container) return;
    // Raised before the entry is looked up, so a listener that removes pictures cannot leave the
    // reference below dangling.
    OnBeforeAddedTexture();
    // Were an empty entry to stay, its successor would be neither shared nor ever cleaned.
    SharedTexture& entry = _cacheContainerGraphics.Map()[source.Key()];
    if (!IsPresent(entry.get())) entry = container;
    container->OnBlockChanged += {this, [this] { OnBlockChanged(); }};
}

void ServiceTextureCacheRam::RemoveTexture(const std::string& keyTexture) {
    // The entry is out of the map before it is disposed of; an unknown key does nothing.
    if (const auto entry = _cacheContainerGraphics.Map().extract(keyTexture)) entry.mapped()->Dispose();
}

StateTextureUse ServiceTextureUseRam::GetState(const std::string& keyTexture) const {
    const auto found = _map.find(keyTexture);
    return found == _map.end() ? StateTextureUse{} : found->second;
}

}  // namespace jigsaw::inline textures
