/*
 * Turns a level and a quality into a picture request whose URL, cache key and metadata are worked
 * out from the config's templates on first demand. Requests for the same level id and quality
 * share one metadata object, kept in the builder's map. The Describe methods state the fields and
 * their limits, and the checks registered with AfterLoad refuse a config whose keys or addresses
 * could not be used. In the other direction, stored metadata is parsed back into a level id.
 */
#include "puzzle/pictures/builder_model_texture_level.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/json.hpp"
#include "storage/records/serializer.hpp"

namespace jigsaw::inline puzzle {
namespace {

// The const getters fill the mutable strings once, and an empty string means not yet worked out.
// The config is read at that first call and not at construction, so a config that changes later
// affects only the strings still empty.
class ContainerMetadataTextureLevel final : public IContainerMetadataTexture {
public:
    ContainerMetadataTextureLevel(IProviderValue<ContainerConfigTextureLevel>& config, ModelLevel level,
                                  std::string keyQuality, ISerializer& serializer)
        : _providerValueConfig(config),
          _modelLevel(std::move(level)),
          _keyQuality(std::move(keyQuality)),
          _serializer(serializer) {}

    std::string GetPath() const override {
        if (_pathImage.empty()) {
            const std::string month = _modelLevel.GetComponent<ComponentConfigLevelChunk>().ChunkDateId;
            _pathImage = FormatText(UrlTemplate(), month, _modelLevel.id, _keyQuality);
        }
        return _pathImage;
    }

    std::string GetKey() const override {
        // With the default template "{0}_{1}", level "42" and quality "hd" give the key "42_hd".
        if (_keyTexture.empty())
            _keyTexture =
                FormatText(_providerValueConfig.Value().keyTextureTemplate, _modelLevel.id, _keyQuality);
        return _keyTexture;
    }

    std::string GetMetadata() const override {
        if (_metadata.empty()) _metadata = _serializer.Serialize(MetadataTextureLevel{_modelLevel.id});
        return _metadata;
    }

private:
    std::string UrlTemplate() const {
        const std::string type = _modelLevel.GetComponent<ComponentConfigLevelType>().Type;
        // A type without an entry and an entry with an empty template end in the same exception.
        // It leaves GetPath before `_pathImage` is set, so the next call tries again with the
        // config of that moment.
        std::string urlTemplate = _providerValueConfig.Value().GetConfigTextureLevel(type).value_or("");
        if (urlTemplate.empty())
            throw std::invalid_argument("No picture URL for the level '" + _modelLevel.id + "' of type '" +
                                        type + "'");
        return urlTemplate;
    }

    IProviderValue<ContainerConfigTextureLevel>& _providerValueConfig;
    ModelLevel _modelLevel;
    std::string _keyQuality;
    ISerializer& _serializer;
    mutable std::string _pathImage;
    mutable std::string _keyTexture;
    mutable std::string _metadata;
};

}  // namespace

void ConfigTextureLevel::Describe(Fields<ConfigTextureLevel>& fields) {
    // The network and the pack bundled with the game. The download could read files too, but an address that
    // comes from outside must not choose a file of the player's to open.
    fields("url_image_template", &ConfigTextureLevel::urlImageTemplate)
        .TemplateOf(3)
        .UrlOfScheme({"http", "https", "content"});
}

void ContainerConfigTextureLevel::Describe(Fields<ContainerConfigTextureLevel>& fields) {
    // The two values are the level's id and the quality, in the order in which GetKey passes them.
    fields("keyTextureTemplate", &ContainerConfigTextureLevel::keyTextureTemplate).TemplateOf(2);
    // A year of daily pictures is as much as the cache should hold; fewer than none would mean nothing.
    fields("daysTextureCacheFile", &ContainerConfigTextureLevel::daysTextureCacheFile)
        .Within(0, ContainerConfigTextureLevel::MaxDaysTextureCacheFile);
    fields("configs", &ContainerConfigTextureLevel::configs);
    fields.AfterLoad(&ContainerConfigTextureLevel::RefuseKeysOfNoFileName);
    fields.AfterLoad(&ContainerConfigTextureLevel::RefuseLevelTypesWithoutAddress);
}

// Returns a copy of the template. An entry whose template is empty gives an empty string and not
// null, so callers have to test for both.
std::optional<std::string> ContainerConfigTextureLevel::GetConfigTextureLevel(
    std::string_view levelType) const {
    const ConfigTextureLevel* config = configs.TryGet(levelType);
    return config ? std::optional(config->urlImageTemplate) : std::nullopt;
}

// Tries the template on sample words. The default gives "level_quality", "other_quality" and
// "level_other", which all differ; a bare "{0}" gives "level" for both qualities and is refused.
void ContainerConfigTextureLevel::RefuseKeysOfNoFileName() const {
    // A key names the picture's file in the cache: refused here, a template would fail only as pictures are
    // looked up, and could reach outside the cache's folder.
    const std::string key = FormatText(keyTextureTemplate, "level", "quality");
    if (!IsPlainFileName(key)) throw JsonError("keyTextureTemplate: its keys would be no plain file names");
    // Two pictures of one key would share a file, and one would be shown for the other.
    if (key == FormatText(keyTextureTemplate, "other", "quality") ||
        key == FormatText(keyTextureTemplate, "level", "other"))
        throw JsonError("keyTextureTemplate: its keys would not tell every level and quality apart");
}

void ContainerConfigTextureLevel::RefuseLevelTypesWithoutAddress() const {
    // Only these two types must have an address. An entry of another type may load with an empty
    // one, and then GetPath throws for its levels.
    for (const std::string_view type : {KeyLevelType::Regular, KeyLevelType::Daily}) {
        const ConfigTextureLevel* config = configs.TryGet(type);
        if (!config || config->urlImageTemplate.empty())
            throw JsonError(fmt::format("configs: the {} levels have no picture address", type));
    }
}

void MetadataTextureLevel::Describe(Fields<MetadataTextureLevel>& fields) {
    fields("l", &MetadataTextureLevel::levelId);
}

ModelTextureSource BuilderModelTextureLevel::BuildModelTextureSource(const ModelLevel& level,
                                                                     const std::string& keyQuality,
                                                                     OptionsTextureCacheFile options) {
    // The first request for a pair inserts a null pointer, which the next lines fill. Since the
    // pair is the whole key, a later level object with the same id gets the metadata made from the
    // first one.
    auto& metadata = _mapMetadata[{level.id, keyQuality}];
    if (!metadata)
        metadata = std::make_shared<ContainerMetadataTextureLevel>(_providerValueConfig, level, keyQuality,
                                                                   _serializer);
    return {metadata, keyQuality, _keysLoadFrom, options};
}

std::string BuilderModelTextureLevel::GetKeyTextureLevel(const ModelLevel& level,
                                                         const std::string& keyQuality) const {
    // Works on a temporary, because a const method cannot add to the map. The key therefore
    // follows the config as it is now, while a shared request keeps the key it worked out first.
    return ContainerMetadataTextureLevel(_providerValueConfig, level, keyQuality, _serializer).GetKey();
}

MetadataTextureLevel BuilderModelTextureLevel::ParseTextureMetadata(std::string_view metadata) const {
    MetadataTextureLevel parsed;
    // When Deserialize throws, the assignment never happens and `parsed` keeps its empty level id.
    Guarded([&] { parsed = _serializer.Deserialize<MetadataTextureLevel>(metadata); });
    return parsed;
}

}  // namespace jigsaw::inline puzzle
