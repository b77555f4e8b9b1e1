/*
 * Describes a request for a picture: its texts, the quality it wants and the sources that may
 * serve it. The texts are read through the shared metadata object at each call, and ModelTexture
 * gathers such requests by quality.
 */
#include "textures/graphics/model_texture_source.hpp"

#include <fmt/format.h>

namespace jigsaw::inline textures {

ModelTextureSource::ModelTextureSource(std::shared_ptr<const IContainerMetadataTexture> containerMetadata,
                                       std::string qualityTexture, KeysLoadFrom keysLoadFrom,
                                       textures::OptionsTextureCacheFile optionsTextureCacheFile)
    : QualityTexture(std::move(qualityTexture)),
      OptionsTextureCacheFile(optionsTextureCacheFile),
      _keysLoadFrom(std::move(keysLoadFrom)),
      _containerMetadata(std::move(containerMetadata)) {}

// Without metadata the text is empty, so a default-made request can be asked without a check.
std::string ModelTextureSource::Path() const {
    return _containerMetadata ? _containerMetadata->GetPath() : "";
}

std::string ModelTextureSource::Key() const {
    return _containerMetadata ? _containerMetadata->GetKey() : "";
}

std::string ModelTextureSource::Metadata() const {
    return _containerMetadata ? _containerMetadata->GetMetadata() : "";
}

KeysLoadFrom MakeKeysLoadFrom(std::initializer_list<std::string> keys) {
    return std::make_shared<const std::set<std::string, std::less<>>>(keys);
}

// A request with no set at all refuses each source, just as one with an empty set does.
bool ModelTextureSource::CanLoadFrom(std::string_view keyHandler) const {
    return _keysLoadFrom && _keysLoadFrom->contains(keyHandler);
}

// Path, metadata and allowed sources do not count, so requests that differ only there share a
// hash. Mixing the shifted hash of the key into the sum makes key and quality play different
// parts.
std::size_t ModelTextureSource::Hash() const {
    const std::size_t key = std::hash<std::string>{}(Key());
    return key ^ (std::hash<std::string>{}(QualityTexture) + 0x9e3779b9 + (key << 6) + (key >> 2));
}

ModelTextureSource ModelTexture::GetSourceForQuality(const std::string& quality) const {
    return _sources.GetOr(quality, {});
}

std::string ModelTexture::ToString() const {
    std::string text;
    // Keys a and b under QHD and Low give "QHD: a; Low: b; ", the last separator included.
    for (const auto& [quality, source] : _sources)
        text += fmt::format("{}: {}; ", quality, source.ToString());
    return text;
}

}  // namespace jigsaw::inline textures
