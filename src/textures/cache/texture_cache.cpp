/*
 * Answers a lookup from the first cache level that has the picture, and passes an added picture
 * through the levels one after another. A picture found by the file level is put into memory on
 * the way out, so a later lookup can end there.
 */
#include "textures/cache/texture_cache.hpp"

#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"

namespace jigsaw::inline textures {

Task<SharedTexture> HandlerTextureCacheRam::GetGraphics(ModelTextureSource source, CancellationToken) {
    return TaskFromResult(_serviceTextureCacheRam.GetGraphics(source));
}

Task<> HandlerTextureCacheRam::AddGraphics(ModelTextureSource source, SharedTexture container) {
    _serviceTextureCacheRam.AddGraphics(source, container);
    return {};
}

Task<SharedTexture> HandlerTextureCacheFile::GetGraphics(ModelTextureSource source, CancellationToken token) {
    const SharedTexture container = co_await _serviceTextureCacheFile.GetGraphics(source, token);
    // On a miss the container is null, which the memory cache ignores.
    _serviceTextureCacheRam.AddGraphics(source, container);
    co_return container;
}

Task<> HandlerTextureCacheFile::AddGraphics(ModelTextureSource source, SharedTexture container) {
    return _serviceTextureCacheFile.AddGraphics(std::move(source), std::move(container));
}

Task<SharedTexture> ServiceTextureCache::GetGraphics(ModelTextureSource source, CancellationToken token) {
    for (IHandlerTextureCache* handler : _handlers) {
        const SharedTexture container = co_await handler->GetGraphics(source, token);
        // An empty container counts as a miss too, so the next level is still asked.
        if (IsPresent(container.get())) co_return container;
    }
    co_return nullptr;
}

Task<> ServiceTextureCache::AddGraphics(ModelTextureSource source, SharedTexture container) {
    if (!container) co_return;
    // Each level is awaited before the next, so one that throws keeps the picture from those after
    // it.
    for (IHandlerTextureCache* handler : _handlers) co_await handler->AddGraphics(source, container);
}

}  // namespace jigsaw::inline textures
