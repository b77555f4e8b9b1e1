/*
 * Three picture sources for the loading queue: the cache, the network and the game's assets. The
 * cache source only looks a picture up, while the other two make a container through the factory
 * and hand it to the cache service before answering. A download runs from the request through
 * `LoadTexture` to `LoadTextureFromBytes`. Null is the common answer for a source that cannot
 * serve, and it lets the queue ask the next one.
 */
#include "textures/loading/handlers_load_graphics.hpp"

#include <string>

#include "collections/web/service_load_web_request.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/texture.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_cache.hpp"
#include "textures/graphics/factory_container_texture.hpp"

namespace jigsaw::inline textures {

Task<SharedTexture> HandlerLoadGraphicsCache::LoadGraphics(ModelTextureSource source,
                                                           CancellationToken token) {
    // A cancelled request answers the same null as a miss, without touching the cache.
    if (token.IsCancellationRequested()) return TaskFromResult<SharedTexture>(nullptr);
    return _serviceTextureCache.GetGraphics(std::move(source), std::move(token));
}

Task<SharedTexture> ServiceLoadGraphicsServer::LoadTexture(ModelTextureSource source,
                                                           CancellationToken token) {
    const auto buffer = std::make_shared<DownloadHandlerBuffer>();
    ResultLoadWebRequest result = co_await _serviceLoadWebRequest.LoadRequest(source.Path(), token, buffer);
    // The token is looked at again because it may be cancelled during the download: an answer that
    // arrives whole after that is dropped too.
    if (token.IsCancellationRequested() || result.Status != WebRequestStatus::Success) {
        result.Dispose();
        co_return nullptr;
    }
    // The container keeps the buffer, for the file cache to write.
    const PictureBytes bytes(buffer, &buffer->data);
    SharedTexture container = co_await LoadTextureFromBytes(std::move(source), bytes, token);
    // Reached for a broken picture as well, since `LoadTextureFromBytes` turns a standard
    // exception into null.
    result.Dispose();
    co_return container;
}

Task<SharedTexture> ServiceLoadGraphicsServer::LoadTextureFromBytes(ModelTextureSource source,
                                                                    PictureBytes downloadBuffer,
                                                                    CancellationToken token) {
    try {
        co_return co_await _factoryContainerTexture.Create(source.Key(), source.QualityTexture,
                                                           std::move(downloadBuffer), token);
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    co_return nullptr;
}

Task<SharedTexture> HandlerLoadGraphicsServer::LoadGraphics(ModelTextureSource source,
                                                            CancellationToken token) {
    try {
        if (token.IsCancellationRequested()) co_return nullptr;
        const SharedTexture container = co_await _serviceLoadGraphicsServer.LoadTexture(source, token);
        // `source` is passed by copy above because its key data is still needed here. The
        // container may be null at this point, after a failed download.
        co_await _serviceTextureCache.AddGraphics(source, container);
        co_return container;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    co_return nullptr;
}

Task<SharedTexture> HandlerLoadGraphicsResources::LoadGraphics(ModelTextureSource source, CancellationToken) {
    // A path that names no texture ends here as null, not as an exception, so it is not logged as
    // an error.
    if (!Assets::Exists(source.Path(), typeid(Texture))) co_return nullptr;
    const std::shared_ptr<Texture> texture = co_await Assets::LoadAsync<Texture>(source.Path());
    const SharedTexture container =
        _factoryContainerTexture.Create(source.Key(), source.QualityTexture, texture);
    co_await _serviceTextureCache.AddGraphics(source, container);
    co_return container;
}

}  // namespace jigsaw::inline textures
