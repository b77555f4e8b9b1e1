// The loaders of pictures that ship with the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw::inline services {
class IServiceLocalization;
struct ConfigLocalization;
}  // namespace jigsaw::inline services

namespace jigsaw::inline textures {
class IFactoryContainerTexture;
}

namespace jigsaw::inline ui {

/// The resource registry keeps the sprite for the `owner` of a load. Once a load has given a sprite, the
/// loader goes by the sprite's name.
class ContainerLoadSpriteResource final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadSpriteResource(Resource resource, bool async);
    /// The provider must outlive it.
    ContainerLoadSpriteResource(std::string id, IProviderResource& providerResource, ContextPtr context,
                                bool async);

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken) override;
    bool IsCachedOnDevice() const override { return true; }

private:
    Resource _resource;
    IProviderResource* _providerResource = nullptr;
    ContextPtr _contextViewModel;
    bool _async;
};

/// What an author adds to a map of pictures by language: a language of the configuration, and its sprite.
struct MapGraphicsLocalizationItem {
    /// Optional.
    std::shared_ptr<const ConfigLocalization> configLocalization;
    std::string key;
    Resource resource;

    bool ConfigLocalizationHasValue() const { return configLocalization != nullptr; }
    /// The codes that `key` may be chosen from; none without a configuration.
    std::vector<std::string> GetLanguages() const;
};

/// An asset: one picture in several languages.
struct ContainerConfigMapGraphicsLocalization {
    static void Describe(Fields<ContainerConfigMapGraphicsLocalization>& fields);

    /// Throws `std::invalid_argument` for a language that the map has, which it leaves as it was.
    void AddResource(const MapGraphicsLocalizationItem& item);

    /// By language code.
    OrderedMap<std::string, Resource> MapResourceLocalizationGraphics;
};

/// Loads the sprite of the language of the moment, or else that of the default one. It has no id, so a widget
/// loads it anew whenever it is told to look.
class ContainerLoadSpriteResourceMapLocalization final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadSpriteResourceMapLocalization(const OrderedMap<std::string, Resource>& map,
                                               IServiceLocalization& serviceLocalization, bool async);

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken token) override;
    bool IsCachedOnDevice() const override { return true; }

private:
    IServiceLocalization& _serviceLocalization;
    std::map<std::string, ContainerLoadSpriteResource> _map;
};

/// All who ask for one picture share the loader that the first was given.
class IFactoryContainerLoadFromResource {
public:
    virtual ~IFactoryContainerLoadFromResource() = default;

    virtual GraphicsLoader CreateLoadSprite(const Resource& resource, bool async) = 0;
    virtual GraphicsLoader CreateLoadTexture(const std::string& keyTexture, const Resource& resource,
                                             const std::string& quality) = 0;
};

class FactoryContainerLoadFromResource final : public IFactoryContainerLoadFromResource {
public:
    explicit FactoryContainerLoadFromResource(IFactoryContainerTexture& factoryContainerTexture)
        : _factoryContainerTexture(factoryContainerTexture) {}

    GraphicsLoader CreateLoadSprite(const Resource& resource, bool async) override;
    GraphicsLoader CreateLoadTexture(const std::string& keyTexture, const Resource& resource,
                                     const std::string& quality) override;

private:
    IFactoryContainerTexture& _factoryContainerTexture;
    std::unordered_map<Resource, GraphicsLoader> _sprites;
    std::unordered_map<std::string, GraphicsLoader> _textures;
};

}  // namespace jigsaw::inline ui
