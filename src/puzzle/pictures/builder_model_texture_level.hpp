// From a level and a quality to the request for its picture.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/values/provider_value.hpp"
#include "engine/reflect/describe.hpp"
#include "levels/model_level.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline storage {
class ISerializer;
}

namespace jigsaw::inline puzzle {

struct ConfigTextureLevel {
    /// {0} is the month id of the level's chunk, {1} the level's id, {2} the quality.
    std::string urlImageTemplate;

    static void Describe(Fields<ConfigTextureLevel>& fields);
};

/// "vq_texture_level"
struct ContainerConfigTextureLevel {
    /// {0} is the level's id, {1} the quality. Filled, it must be a plain file name.
    std::string keyTextureTemplate = "{0}_{1}";
    static constexpr int MaxDaysTextureCacheFile = 365;

    /// For how long after a level became visible a picture that was only looked at stays on the device: 0 to
    /// `MaxDaysTextureCacheFile`.
    int daysTextureCacheFile = 28;
    /// By level type: one for each of `KeyLevelType`.
    OrderedMap<std::string, ConfigTextureLevel> configs;

    /// Null for a type without an entry.
    std::optional<std::string> GetConfigTextureLevel(std::string_view levelType) const;

    static void Describe(Fields<ContainerConfigTextureLevel>& fields);

private:
    /// Throws JsonError.
    void RefuseKeysOfNoFileName() const;
    /// Throws JsonError for a type of level whose pictures would have no address: none of its puzzles
    /// could open.
    void RefuseLevelTypesWithoutAddress() const;
};

/// What the file cache stores with a level's picture.
struct MetadataTextureLevel {
    std::string levelId;

    static void Describe(Fields<MetadataTextureLevel>& fields);
};

class IBuilderModelTextureLevel {
public:
    virtual ~IBuilderModelTextureLevel() = default;

    /// The URL and the key are worked out when first asked for, and then hold for the rest of the run. Asking
    /// for the URL throws std::invalid_argument while the level's type has no template.
    virtual ModelTextureSource BuildModelTextureSource(const ModelLevel& level, const std::string& keyQuality,
                                                       OptionsTextureCacheFile options) = 0;
    virtual std::string GetKeyTextureLevel(const ModelLevel& level, const std::string& keyQuality) const = 0;

    /// An unreadable text is logged and gives no level id.
    virtual MetadataTextureLevel ParseTextureMetadata(std::string_view metadata) const = 0;
};

class BuilderModelTextureLevel final : public IBuilderModelTextureLevel {
public:
    BuilderModelTextureLevel(IProviderValue<ContainerConfigTextureLevel>& config, ISerializer& serializer)
        : _providerValueConfig(config), _serializer(serializer) {}

    ModelTextureSource BuildModelTextureSource(const ModelLevel& level, const std::string& keyQuality,
                                               OptionsTextureCacheFile options) override;
    std::string GetKeyTextureLevel(const ModelLevel& level, const std::string& keyQuality) const override;
    MetadataTextureLevel ParseTextureMetadata(std::string_view metadata) const override;

private:
    /// The level's id and the quality.
    using KeyTexture = std::pair<std::string, std::string>;

    IProviderValue<ContainerConfigTextureLevel>& _providerValueConfig;
    /// Handed to every request.
    const KeysLoadFrom _keysLoadFrom =
        MakeKeysLoadFrom({KeyHandlerLoadTexture::KeyServer, KeyHandlerLoadTexture::KeyCache});
    ISerializer& _serializer;
    std::map<KeyTexture, std::shared_ptr<const IContainerMetadataTexture>> _mapMetadata;
};

}  // namespace jigsaw::inline puzzle
