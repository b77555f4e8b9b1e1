#include "textures/installer_files.hpp"

#include "app/destroy/service_destroy.hpp"
#include "app/time/provider_time.hpp"
#include "collections/web/service_load_web_request.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/states/bind_storage.hpp"
#include "textures/cache/clean_textures_file.hpp"
#include "textures/cache/clean_textures_ram.hpp"
#include "textures/cache/texture_cache.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "textures/loading/handlers_load_graphics.hpp"
#include "textures/loading/service_load_text_file.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline textures {
namespace {

/// An asset may have other users, so this source's pictures are handed back and not destroyed.
void BindSourceResources(Container& container) {
    container.Bind<ServiceDestroyUnloadAssets>().As<IServiceDestroy>();
    container.Bind<FactoryContainerTexture>().As<IFactoryContainerTexture>();
    container.Bind<HandlerLoadGraphicsResources>().As<IHandlerLoadGraphics>();
}

// The levels of the cache, and the sources, are asked in the order in which they are bound.
void BindGraphics(Container& container) {
    container.Bind<HandlerTextureCacheRam>().As<IHandlerTextureCache>();
    container.Bind<HandlerTextureCacheFile>().As<IHandlerTextureCache>();
    container.Bind<ServiceTextureCache>().As<IServiceTextureCache>();

    container.Bind<ServiceCreateTexture>().As<IServiceCreateTexture, IInitializable>();
    container.Bind<FactoryContainerTexture>().As<IFactoryContainerTexture>();
    container.Bind<ServiceLoadGraphicsServer>().As<IServiceLoadGraphicsServer>();

    container.Bind<HandlerLoadGraphicsCache>().As<IHandlerLoadGraphics>();
    container.Bind<HandlerLoadGraphicsServer>().As<IHandlerLoadGraphics>();
    container.BindSubContainer<IHandlerLoadGraphics>(BindSourceResources);
    container.Bind<ServiceLoadTexture>().As<IServiceLoadTexture, IInitializable>();
}

void BindTextureCacheRam(Container& container) {
    container.Bind<ServiceTextureCacheRam>().As<IServiceTextureCacheRam, IDisposable>();
    container.Bind<ServiceTextureUseRam>().As<IServiceTextureUseRam>();
    container.Bind<ProviderTexturesToCleanRam>().As<IProviderTexturesToCleanRam>();
    container.Bind<ServiceCleanTexturesRam>().As<IServiceCleanTexturesRam>();
}

void BindTextureCacheFile(Container& container) {
    container.Bind<BuilderPathTextureCacheFile>().As<IBuilderPathTextureCacheFile>().WithArguments(
        std::string("cache/cache_textures"));
    container.Bind<ServiceTextureCacheFile>().As<IServiceTextureCacheFile>();
    container.Bind<ServiceTextureStateFile>().As<IServiceTextureStateFile>();
    container.Bind<ProviderTexturesToCleanFile>().As<IProviderTexturesToCleanFile>();
    container.Bind<ServiceCleanTexturesFile>().As<IServiceCleanTexturesFile>();
    container.Bind<StrategyGetTexturesToCleanFile>().As<IStrategyGetTexturesToCleanFile>();
    BindStorageStateInFile<StateTextureFile>(container, "storage/textures/states/states_textures");
}

}  // namespace

void InstallerFiles::Install(Container& container) {
    container.Bind<ServiceLoadWebRequest>().As<IServiceLoadWebRequest>();
    container.Bind<ServiceLoadTextFile>().As<IServiceLoadFile<ContainerTextFile>>();
    BindGraphics(container);
    BindTextureCacheRam(container);
    BindTextureCacheFile(container);
}

}  // namespace jigsaw::inline textures
