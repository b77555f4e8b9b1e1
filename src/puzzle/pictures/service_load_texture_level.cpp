/*
 * Turns a request for a level's picture into a shared loader and binds the classes that take part.
 * The request is first built into a texture source, and that source's key finds a loader in the
 * cache or makes one. Nothing is loaded here: loading starts when a caller calls `Load` on the
 * loader it gets, as `LoadTexture` in the header does.
 */
#include "puzzle/pictures/service_load_texture_level.hpp"

#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "puzzle/pictures/command_cache_texture_level.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "storage/records/serializer.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/loading/container_load_texture.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline puzzle {
namespace {

using RemoteContainerConfigTextureLevel = RemoteConfigValueSerializableJson<ContainerConfigTextureLevel>;
JIGSAW_TYPE(RemoteContainerConfigTextureLevel);

}  // namespace

IServiceLoadTextureLevel::Loader ServiceLoadTextureLevel::GetContainerLoadTexture(
    const RequestTextureLevel& request) {
    // Built even when the loader is already cached, because the key comes from the source. On a
    // hit the source and its file options are dropped.
    const ModelTextureSource source = _builderModelTexture.BuildModelTextureSource(
        request.ModelLevel, request.Quality,
        _providerTextureLevelOptionsFile.GetOptions(request.KeyUsage, request.ModelLevel));
    const std::string key = source.Key();
    // Indexing adds an empty pointer for a new key, and the reference lets the assignment below
    // fill that very entry. Entries are not removed, so a loader lives at least as long as this
    // service.
    Loader& loader = _cache[key];
    if (!loader)
        loader = std::make_shared<ContainerLoadTextureRemote>(key, source, _serviceLoadTexture,
                                                              _serviceTextureStateFile);
    return loader;
}

void InstallerTextureLevel::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigTextureLevel>(container,
                                                                            KeyRemoteConfig::VqTextureLevel);
    container.Bind<BuilderModelTextureLevel>().As<IBuilderModelTextureLevel>();
    container.Bind<ServiceLoadTextureLevel>().As<IServiceLoadTextureLevel>();
    container.Bind<CommandCacheTextureLevelInFile>().As<ICommandCacheTextureLevelInFile>();
    container.Bind<ProviderTextureLevelOptionsFile>().As<IProviderTextureLevelOptionsFile>();
    container.Bind<HandlerTextureLevelOptionsFileUsageView>().As<IHandlerTextureLevelOptionsFile>();
    container.Bind<HandlerTextureLevelOptionsFileUsageGame>().As<IHandlerTextureLevelOptionsFile>();
    container.Bind<HandlerTextureLevelOptionsFileUsagePreviewGame>().As<IHandlerTextureLevelOptionsFile>();
}

}  // namespace jigsaw::inline puzzle
