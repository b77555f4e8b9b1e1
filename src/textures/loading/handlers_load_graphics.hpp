// Where the loading queue gets pictures from. What a source makes is in the caches before it answers.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/task/task.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline collections {
class IServiceLoadWebRequest;
}

namespace jigsaw::inline textures {

class IFactoryContainerTexture;
class IServiceTextureCache;

class IHandlerLoadGraphics {
public:
    virtual ~IHandlerLoadGraphics() = default;

    virtual std::string_view KeyHandler() const = 0;
    /// One attempt. Null when this source cannot serve.
    virtual Task<SharedTexture> LoadGraphics(ModelTextureSource source, CancellationToken token) = 0;
};

class HandlerLoadGraphicsCache final : public IHandlerLoadGraphics {
public:
    explicit HandlerLoadGraphicsCache(IServiceTextureCache& serviceTextureCache)
        : _serviceTextureCache(serviceTextureCache) {}

    std::string_view KeyHandler() const override { return KeyHandlerLoadTexture::KeyCache; }
    Task<SharedTexture> LoadGraphics(ModelTextureSource source, CancellationToken token) override;

private:
    IServiceTextureCache& _serviceTextureCache;
};

class IServiceLoadGraphicsServer {
public:
    virtual ~IServiceLoadGraphicsServer() = default;

    /// Null when the download is cancelled or fails (no whole answer, an error code or an answer too large),
    /// which is the network's doing and is not logged; null too for a picture that cannot be made, which is.
    virtual Task<SharedTexture> LoadTexture(ModelTextureSource source, CancellationToken token) = 0;
};

class ServiceLoadGraphicsServer final : public Owner, public IServiceLoadGraphicsServer {
public:
    ServiceLoadGraphicsServer(IServiceLoadWebRequest& serviceLoadWebRequest,
                              IFactoryContainerTexture& factoryContainerTexture)
        : _serviceLoadWebRequest(serviceLoadWebRequest), _factoryContainerTexture(factoryContainerTexture) {}

    Task<SharedTexture> LoadTexture(ModelTextureSource source, CancellationToken token) override;

private:
    /// Null for a picture that could not be made, which is logged.
    Task<SharedTexture> LoadTextureFromBytes(ModelTextureSource source, PictureBytes downloadBuffer,
                                             CancellationToken token);

    IServiceLoadWebRequest& _serviceLoadWebRequest;
    IFactoryContainerTexture& _factoryContainerTexture;
};

class HandlerLoadGraphicsServer final : public Owner, public IHandlerLoadGraphics {
public:
    HandlerLoadGraphicsServer(IServiceLoadGraphicsServer& serviceLoadGraphicsServer,
                              IServiceTextureCache& serviceTextureCache)
        : _serviceLoadGraphicsServer(serviceLoadGraphicsServer), _serviceTextureCache(serviceTextureCache) {}

    std::string_view KeyHandler() const override { return KeyHandlerLoadTexture::KeyServer; }
    Task<SharedTexture> LoadGraphics(ModelTextureSource source, CancellationToken token) override;

private:
    IServiceLoadGraphicsServer& _serviceLoadGraphicsServer;
    IServiceTextureCache& _serviceTextureCache;
};

/// Takes the request's path for the address of an asset.
class HandlerLoadGraphicsResources final : public Owner, public IHandlerLoadGraphics {
public:
    HandlerLoadGraphicsResources(IServiceTextureCache& serviceTextureCache,
                                 IFactoryContainerTexture& factoryContainerTexture)
        : _serviceTextureCache(serviceTextureCache), _factoryContainerTexture(factoryContainerTexture) {}

    std::string_view KeyHandler() const override { return KeyHandlerLoadTexture::KeyResources; }
    Task<SharedTexture> LoadGraphics(ModelTextureSource source, CancellationToken) override;

private:
    IServiceTextureCache& _serviceTextureCache;
    IFactoryContainerTexture& _factoryContainerTexture;
};

}  // namespace jigsaw::inline textures
