/*
 * Registers the services that fetch files and pictures, and the two levels of the picture cache.
 * InstallBindings runs the groups, and BindGraphics calls the further ones that pictures need.
 * Several classes are bound under one interface there, so moving a line can change which cache
 * level or source is tried first. The assets' source is bound in a sub-container with its own
 * factory.
 */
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
void InstallerFiles::Resolve(Container& container) {
    // The factory bound below passes this service to the texture containers it makes, so Dispose
    // on an asset's picture ends up here and not at the service that the outer container uses.
    container.Bind<ServiceDestroyUnloadAssets>().As<IServiceDestroy>();
    // Bound here although BindGraphics binds the same factory outside: that one would carry the
    // outer destroy service into the assets' pictures.
    container.Bind<FactoryContainerTexture>().As<IFactoryContainerTexture>();
    container.Bind<HandlerLoadGraphicsResources>().As<IHandlerLoadGraphics>();
}

void InstallerFiles::BindServiceLoadProd(Container& container) {
    container.Bind<ServiceLoadWebRequest>().As<IServiceLoadWebRequest>();
}

void InstallerFiles::BindTextFiles(Container& container) {
    container.Bind<ServiceLoadTextFile>().As<IServiceLoadFile<ContainerTextFile>>();
}

void InstallerFiles::BindGraphics(Container& container) {
    // Memory stands before the file, so a picture that is already loaded is looked for there
    // first.
    container.Bind<HandlerTextureCacheRam>().As<IHandlerTextureCache>();
    container.Bind<HandlerTextureCacheFile>().As<IHandlerTextureCache>();
    container.Bind<ServiceTextureCache>().As<IServiceTextureCache>();

    // IInitializable is needed besides the service's own interface: Initialize starts the loop
    // that works off the queue, and without it a Load would never complete.
    container.Bind<ServiceCreateTexture>().As<IServiceCreateTexture, IInitializable>();
    container.Bind<FactoryContainerTexture>().As<IFactoryContainerTexture>();
    container.Bind<ServiceLoadGraphicsServer>().As<IServiceLoadGraphicsServer>();

    // The cache stands before the server, so a request that allows both tries the stored picture
    // before a download. The assets come last, through their sub-container.
    container.Bind<HandlerLoadGraphicsCache>().As<IHandlerLoadGraphics>();
    container.Bind<HandlerLoadGraphicsServer>().As<IHandlerLoadGraphics>();
    container.BindSubContainer<IHandlerLoadGraphics>(&InstallerFiles::Resolve);
    BindServiceLoadTexture(container);
    BindTextureCacheRam(container);
    BindTextureCacheFile(container);
}

void InstallerFiles::BindServiceLoadTexture(Container& container) {
    container.Bind<ServiceLoadTexture>().As<IServiceLoadTexture, IInitializable>();
}

// Not static, unlike the method for the file cache, because it reads the scene limits and their
// binding from the installer.
void InstallerFiles::BindTextureCacheRam(Container& container) {
    container.Bind<ServiceTextureCacheRam>().As<IServiceTextureCacheRam, IDisposable>();
    container.Bind<ServiceTextureUseRam>().As<IServiceTextureUseRam>();
    container.Bind<ProviderTexturesToCleanRam>().As<IProviderTexturesToCleanRam>();
    // Calling an empty std::function throws, so an installer that was given no binding skips this
    // step.
    if (bindCleanTexturesByScene) bindCleanTexturesByScene(container, configCleanTexturesByScene);
    container.Bind<ServiceCleanTexturesRam>().As<IServiceCleanTexturesRam>();
}

void InstallerFiles::BindTextureCacheFile(Container& container) {
    container.Bind<BuilderPathTextureCacheFile>().As<IBuilderPathTextureCacheFile>().WithArguments(
        std::string("cache/cache_textures"));
    container.Bind<ServiceTextureCacheFile>().As<IServiceTextureCacheFile>();
    container.Bind<ServiceTextureStateFile>().As<IServiceTextureStateFile>();
    container.Bind<ProviderTexturesToCleanFile>().As<IProviderTexturesToCleanFile>();
    container.Bind<ServiceCleanTexturesFile>().As<IServiceCleanTexturesFile>();
    container.Bind<StrategyGetTexturesToCleanFile>().As<IStrategyGetTexturesToCleanFile>();
    // The records of the cached files go under a path of their own, apart from the folder given
    // above for the pictures.
    ExtensionsStorageState::BindStorageStateInFile<StateTextureFile>(
        container, "storage/textures/states/states_textures");
}

void InstallerFiles::InstallBindings(Container& container) {
    BindServiceLoadProd(container);
    BindTextFiles(container);
    BindGraphics(container);
}

}  // namespace jigsaw::inline textures
