// How a picture is asked for. See docs/pictures.md.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"
#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline textures {

struct KeyTextureQuality {
    static constexpr const char* High = "QHD";
    static constexpr const char* Low = "Low";
    static constexpr std::array KeysQualities{High, Low};
};

/// The sources that a request may allow, by their keys. Copies of a request share the one set.
using KeysLoadFrom = std::shared_ptr<const std::set<std::string, std::less<>>>;

KeysLoadFrom MakeKeysLoadFrom(std::initializer_list<std::string> keys);

struct KeyHandlerLoadTexture {
    static constexpr const char* KeyCache = "cache";
    static constexpr const char* KeyServer = "server";
    static constexpr const char* KeyResources = "resources";
};

/// The texts of a request. They are asked for at every use, so they can be worked out late.
class IContainerMetadataTexture {
public:
    virtual ~IContainerMetadataTexture() = default;

    /// A URL for the server, an asset's address for the resources.
    virtual std::string GetPath() const = 0;
    /// Names the picture in both caches: it must be a plain file name, and differ between qualities.
    virtual std::string GetKey() const = 0;
    /// Stored with the cached file's record.
    virtual std::string GetMetadata() const = 0;
};

class ContainerMetadataTextureDefault final : public IContainerMetadataTexture {
public:
    ContainerMetadataTextureDefault(std::string pathImage, std::string keyTexture, std::string metadata = {})
        : _pathImage(std::move(pathImage)),
          _keyTexture(std::move(keyTexture)),
          _metadata(std::move(metadata)) {}

    std::string GetPath() const override { return _pathImage; }
    std::string GetKey() const override { return _keyTexture; }
    std::string GetMetadata() const override { return _metadata; }

private:
    std::string _pathImage;
    std::string _keyTexture;
    std::string _metadata;
};

struct OptionsTextureCacheFile {
    /// Whether a downloaded picture is kept on the device.
    bool CacheFile = false;
    /// The first launch after this deletes the file, unless it is blocked.
    DateTime DateTimeExpirationFile;
};

/// One picture in one quality. A default-made one is empty: its texts are, and no source serves it.
class ModelTextureSource {
public:
    ModelTextureSource() = default;
    ModelTextureSource(std::shared_ptr<const IContainerMetadataTexture> containerMetadata,
                       std::string qualityTexture, KeysLoadFrom keysLoadFrom,
                       textures::OptionsTextureCacheFile optionsTextureCacheFile = {});

    std::string QualityTexture;
    textures::OptionsTextureCacheFile OptionsTextureCacheFile;

    std::string Path() const;
    std::string Key() const;
    std::string Metadata() const;
    /// Exactly, case included.
    bool CanLoadFrom(std::string_view keyHandler) const;
    /// The key.
    std::string ToString() const { return Key(); }
    /// Of the key and the quality.
    std::size_t Hash() const;

private:
    KeysLoadFrom _keysLoadFrom;
    std::shared_ptr<const IContainerMetadataTexture> _containerMetadata;
};

/// One picture in several qualities.
class IModelTexture {
public:
    using Sources = OrderedMap<std::string, ModelTextureSource>;

    virtual ~IModelTexture() = default;
    virtual const Sources& GetSources() const = 0;
    /// The empty request for a quality that it lacks.
    virtual ModelTextureSource GetSourceForQuality(const std::string& quality) const = 0;
    virtual bool ContainsQuality(const std::string& quality) const = 0;
};

class ModelTexture final : public IModelTexture {
public:
    explicit ModelTexture(Sources sources) : _sources(std::move(sources)) {}

    const Sources& GetSources() const override { return _sources; }
    ModelTextureSource GetSourceForQuality(const std::string& quality) const override;
    bool ContainsQuality(const std::string& quality) const override { return _sources.contains(quality); }
    std::string ToString() const;

private:
    Sources _sources;
};

}  // namespace jigsaw::inline textures
