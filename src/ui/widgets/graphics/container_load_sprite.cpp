/*
 * Loads sprites from a fixed resource, from a provider or by the current language, and hands out
 * shared loaders for sprites and textures. Widgets compare loader ids to decide whether to load
 * again, so much here turns on when an id is empty or changes. The factory creates a loader on the
 * first request and returns the same one afterwards.
 */
#include "ui/widgets/graphics/container_load_sprite.hpp"

#include <stdexcept>

#include "engine/render/sprite.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "textures/loading/container_load_texture.hpp"

namespace jigsaw::inline ui {
namespace {

/// Widgets take loaders of one id for one picture, so a sprite without an address has none.
std::string IdOf(const Resource& resource) {
    // With an empty id, ShouldUpdatePicture asks for a load each time it is called.
    return resource.type == Resource::Type::Catalog ? resource.GetAddress() : "";
}

}  // namespace

JIGSAW_TYPE(ContainerConfigMapGraphicsLocalization);

// The base is initialized before the members, so IdOf reads the resource before it is moved from.
ContainerLoadSpriteResource::ContainerLoadSpriteResource(Resource resource, bool async)
    : IContainerLoading(IdOf(resource)), _resource(std::move(resource)), _async(async) {}

ContainerLoadSpriteResource::ContainerLoadSpriteResource(std::string id, IProviderResource& providerResource,
                                                         ContextPtr context, bool async)
    : IContainerLoading(std::move(id)),
      _providerResource(&providerResource),
      _contextViewModel(std::move(context)),
      _async(async) {}

Task<std::shared_ptr<IContainerGraphics>> ContainerLoadSpriteResource::Load(ResourceHolder owner,
                                                                            CancellationToken) {
    // Works on a copy, because the loader is shared and may be asked to load again. With a
    // provider, the copy is replaced by its answer.
    Resource resource = _resource;
    if (_providerResource) resource = co_await _providerResource->GetResource(_contextViewModel);
    const ContainerLoadResource<Sprite> containerLoadResource(std::move(resource));
    std::shared_ptr<Sprite> sprite =
        _async ? co_await containerLoadResource.Load(owner) : containerLoadResource.LoadSync(owner);
    if (!sprite) co_return nullptr;
    // The name has to be read before the sprite is moved on the next line. A failed load returns
    // earlier and leaves the id alone.
    _id = sprite->name;
    co_return std::make_shared<ContainerSprite>(std::move(sprite));
}

std::vector<std::string> MapGraphicsLocalizationItem::GetLanguages() const {
    return configLocalization ? configLocalization->supportedLanguages : std::vector<std::string>{};
}

void ContainerConfigMapGraphicsLocalization::AddResource(const MapGraphicsLocalizationItem& item) {
    // Checked first, since insert_or_assign would silently replace the picture that is there.
    if (MapResourceLocalizationGraphics.contains(item.key))
        throw std::invalid_argument("The map has a picture for " + item.key + " already");
    MapResourceLocalizationGraphics.insert_or_assign(item.key, item.resource);
}

void ContainerConfigMapGraphicsLocalization::Describe(
    Fields<ContainerConfigMapGraphicsLocalization>& fields) {
    fields("languages", &ContainerConfigMapGraphicsLocalization::MapResourceLocalizationGraphics);
}

ContainerLoadSpriteResourceMapLocalization::ContainerLoadSpriteResourceMapLocalization(
    const OrderedMap<std::string, Resource>& map, IServiceLocalization& serviceLocalization, bool async)
    : IContainerLoading(""), _serviceLocalization(serviceLocalization) {
    // Makes one loader per language and copies each resource; no sprite is loaded yet.
    for (const auto& [language, resource] : map) _map.try_emplace(language, resource, async);
}

Task<std::shared_ptr<IContainerGraphics>> ContainerLoadSpriteResourceMapLocalization::Load(
    ResourceHolder owner, CancellationToken token) {
    // Looked up at each load, so a language change needs no new loader. With pictures for "en" and
    // "de", language "fr" and default "en", the "en" one is loaded.
    auto found = _map.find(_serviceLocalization.Language());
    if (found == _map.end()) found = _map.find(_serviceLocalization.LanguageDefault());
    if (found == _map.end()) return {};
    // The inner loader takes the sprite's name as its id, while this one's id stays empty.
    return found->second.Load(owner, std::move(token));
}

GraphicsLoader FactoryContainerLoadFromResource::CreateLoadSprite(const Resource& resource, bool async) {
    // The lookup inserts a null loader for a new resource, and the reference lets the next line
    // fill it in place.
    GraphicsLoader& loader = _sprites[resource];
    if (!loader) loader = std::make_shared<ContainerLoadSpriteResource>(resource, async);
    return loader;
}

GraphicsLoader FactoryContainerLoadFromResource::CreateLoadTexture(const std::string& keyTexture,
                                                                   const Resource& resource,
                                                                   const std::string& quality) {
    // Found by `keyTexture` alone: the resource and quality of a later call with the same key are
    // not used.
    GraphicsLoader& loader = _textures[keyTexture];
    if (!loader)
        loader = std::make_shared<ContainerLoadTextureResource>(keyTexture, resource,
                                                                _factoryContainerTexture, quality);
    return loader;
}

}  // namespace jigsaw::inline ui
