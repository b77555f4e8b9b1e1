// The memory cache and the file cache behind one face.
#pragma once

#include "engine/task/task.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline textures {

// Only references to these two are held here, so the full headers are left to the .cpp file.
class IServiceTextureCacheFile;
class IServiceTextureCacheRam;

/// One level of the cache.
class IHandlerTextureCache {
public:
    virtual ~IHandlerTextureCache() = default;

    // Null or an empty container means a miss, and the search goes on. The source comes by value,
    // so an implementation that is a coroutine keeps its own copy while suspended.
    virtual Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) = 0;
    virtual Task<> AddGraphics(ModelTextureSource source, SharedTexture container) = 0;
};

// Both calls do their work before they return, and the task they give back is already finished.
class HandlerTextureCacheRam final : public IHandlerTextureCache {
public:
    explicit HandlerTextureCacheRam(IServiceTextureCacheRam& serviceTextureCacheRam)
        : _serviceTextureCacheRam(serviceTextureCacheRam) {}

    Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken) override;
    Task<> AddGraphics(ModelTextureSource source, SharedTexture container) override;

private:
    IServiceTextureCacheRam& _serviceTextureCacheRam;
};

/// What it reads back it also puts into memory.
class HandlerTextureCacheFile final : public Owner, public IHandlerTextureCache {
public:
    HandlerTextureCacheFile(IServiceTextureCacheRam& serviceTextureCacheRam,
                            IServiceTextureCacheFile& serviceTextureCacheFile)
        : _serviceTextureCacheRam(serviceTextureCacheRam),
          _serviceTextureCacheFile(serviceTextureCacheFile) {}

    Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) override;
    // Goes to the file alone; a new picture reaches memory through the memory level's own handler.
    Task<> AddGraphics(ModelTextureSource source, SharedTexture container) override;

private:
    // Used on reading only. It has to be the same cache that the memory level searches, or a
    // picture read back would not be found there next time.
    IServiceTextureCacheRam& _serviceTextureCacheRam;
    IServiceTextureCacheFile& _serviceTextureCacheFile;
};

class IServiceTextureCache {
public:
    virtual ~IServiceTextureCache() = default;

    /// To each level in turn.
    virtual Task<> AddGraphics(ModelTextureSource source, SharedTexture container) = 0;
    /// The first level's picture that is not empty, or null.
    virtual Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) = 0;
};

class ServiceTextureCache final : public Owner, public IServiceTextureCache {
public:
    explicit ServiceTextureCache(std::vector<IHandlerTextureCache*> handlers)
        : _handlers(std::move(handlers)) {}

    Task<> AddGraphics(ModelTextureSource source, SharedTexture container) override;
    Task<SharedTexture> GetGraphics(ModelTextureSource source, CancellationToken token) override;

private:
    // Searched and filled in this order, and not owned: each pointer must be valid for as long as
    // the service is used, as none is checked for null. With memory before file, a picture found
    // only in the file is read once and then served from memory. An empty list finds nothing and
    // stores nothing.
    std::vector<IHandlerTextureCache*> _handlers;
};

}  // namespace jigsaw::inline textures
