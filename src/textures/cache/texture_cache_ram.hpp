#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/lifecycle.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline textures {

/// The pictures of the memory cache by key. Copies share the one map.
class CacheContainerGraphics {
public:
    using MapGraphics = std::unordered_map<std::string, SharedTexture>;

    MapGraphics& Map() const { return *_mapGraphics; }

private:
    std::shared_ptr<MapGraphics> _mapGraphics = std::make_shared<MapGraphics>();
};

/// The loaded pictures by key, whatever their quality. It is no owner: what only it has counts as unheld.
class IServiceTextureCacheRam {
public:
    virtual ~IServiceTextureCacheRam() = default;

    Event<> OnBeforeAddedTexture;
    /// An owner has let go of a picture that was added here.
    Event<> OnBlockChanged;

    /// Null when there is none.
    virtual SharedTexture GetGraphics(const std::string& keyTexture) const = 0;
    SharedTexture GetGraphics(const ModelTextureSource& source) const { return GetGraphics(source.Key()); }
    bool ContainsKey(const std::string& keyTexture) const { return GetGraphics(keyTexture) != nullptr; }
    virtual std::vector<SharedTexture> GetTexturesInCache() const = 0;
    /// A copy that shares the cache's own map, which changes with it: copy what you need before the cache
    /// changes.
    virtual CacheContainerGraphics GetCacheContainerGraphics() const = 0;

    /// A picture that is there already stays, unless it is empty.
    virtual void AddGraphics(const ModelTextureSource& source, const SharedTexture& container) = 0;

    /// A picture that is held leaves the cache too, and stays with its owners.
    virtual void RemoveTexture(const std::string& keyTexture) = 0;
    void RemoveTexture(const ModelTextureSource& source) { RemoveTexture(source.Key()); }
};

class ServiceTextureCacheRam final : public Owner, public IServiceTextureCacheRam, public IDisposable {
public:
    SharedTexture GetGraphics(const std::string& keyTexture) const override;
    std::vector<SharedTexture> GetTexturesInCache() const override;
    CacheContainerGraphics GetCacheContainerGraphics() const override { return _cacheContainerGraphics; }
    void AddGraphics(const ModelTextureSource& source, const SharedTexture& container) override;
    void RemoveTexture(const std::string& keyTexture) override;
    void Dispose() override { _cacheContainerGraphics.Map().clear(); }

private:
    CacheContainerGraphics _cacheContainerGraphics;
};

struct StateTextureUse {
    /// When the loading queue last handed the picture out; the zero date if it never has.
    DateTime timeUsage;
};

class IServiceTextureUseRam {
public:
    virtual ~IServiceTextureUseRam() = default;

    virtual StateTextureUse GetState(const std::string& keyTexture) const = 0;
    virtual void SetState(const std::string& keyTexture, StateTextureUse state) = 0;
    virtual void RemoveState(const std::string& keyTexture) = 0;
};

class ServiceTextureUseRam final : public IServiceTextureUseRam {
public:
    StateTextureUse GetState(const std::string& keyTexture) const override;
    void SetState(const std::string& keyTexture, StateTextureUse state) override { _map[keyTexture] = state; }
    void RemoveState(const std::string& keyTexture) override { _map.erase(keyTexture); }

private:
    std::unordered_map<std::string, StateTextureUse> _map;
};

}  // namespace jigsaw::inline textures
