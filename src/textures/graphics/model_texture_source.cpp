#include "textures/graphics/model_texture_source.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace jigsaw::inline textures {

ModelTextureSource::ModelTextureSource(std::shared_ptr<const IContainerMetadataTexture> containerMetadata,
                                       std::string qualityTexture, std::vector<std::string> keysLoadFrom,
                                       textures::OptionsTextureCacheFile optionsTextureCacheFile)
    : QualityTexture(std::move(qualityTexture)),
      OptionsTextureCacheFile(optionsTextureCacheFile),
      _keysLoadFrom(std::move(keysLoadFrom)),
      _containerMetadata(std::move(containerMetadata)) {}

std::string ModelTextureSource::Path() const {
    return _containerMetadata ? _containerMetadata->GetPath() : "";
}

std::string ModelTextureSource::Key() const {
    return _containerMetadata ? _containerMetadata->GetKey() : "";
}

std::string ModelTextureSource::Metadata() const {
    return _containerMetadata ? _containerMetadata->GetMetadata() : "";
}

bool ModelTextureSource::CanLoadFrom(std::string_view keyHandler) const {
    return std::ranges::find(_keysLoadFrom, keyHandler) != _keysLoadFrom.end();
}

ModelTextureSource ModelTexture::GetSourceForQuality(const std::string& quality) const {
    return _sources.GetOr(quality, {});
}

std::string ModelTexture::ToString() const {
    std::string text;
    for (const auto& [quality, source] : _sources) text += fmt::format("{}: {}; ", quality, source.Key());
    return text;
}

}  // namespace jigsaw::inline textures
