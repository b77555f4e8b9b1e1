// The loaders of pictures that ship with the game.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/ordered_map.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw::inline services {
class IServiceLocalization;
}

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

/// An asset: one picture in several languages.
struct ContainerConfigMapGraphicsLocalization {
    static void Describe(Fields<ContainerConfigMapGraphicsLocalization>& fields);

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
