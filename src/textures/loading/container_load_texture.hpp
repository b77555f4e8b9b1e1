// The loaders that views get their pictures from.
#pragma once

#include "engine/render/texture.hpp"
#include "engine/resources/resource.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "textures/loading/container_loading.hpp"

namespace jigsaw::inline textures {

class IFactoryContainerTexture;
class IServiceLoadTexture;
class IServiceTextureStateFile;

/// All who ask at one time share one request to the queue, and each `owner` holds the picture that it is
/// given. When the caller that started the request cancels it, those who still wait share a new one.
class ContainerLoadTextureRemote final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadTextureRemote(std::string id, ModelTextureSource modelTextureSource,
                               IServiceLoadTexture& serviceLoadTexture,
                               IServiceTextureStateFile& serviceTextureStateFile);
    ~ContainerLoadTextureRemote() override;

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken token) override;
    std::shared_ptr<IContainerGraphics> Result() const override { return _result; }
    bool HasResult() const override;
    bool IsCachedOnDevice() const override;

private:
    /// Answers false after a failure, which it has reported.
    Task<bool> LoadShared(CancellationToken tokenStarter);
    Task<> TrackCancellation(Task<> request, CancellationToken tokenStarter);

    IServiceLoadTexture& _serviceLoadTexture;
    IServiceTextureStateFile& _serviceTextureStateFile;
    ModelTextureSource _modelTextureSource;
    CancellationSource _cancellation;
    Task<bool> _sharedLoad;
    SharedTexture _result;
};

/// A resource of the window system's registry, loaded on behalf of a holder. Without a window system it
/// throws.
template <class T>
class ContainerLoadResource {
public:
    explicit ContainerLoadResource(Resource resource) : _resource(std::move(resource)) {}

    Loaded<T> LoadSync(ResourceHolder handler) const {
        return WindowSystemResources::Current().Load<T>(handler, _resource);
    }
    Task<Loaded<T>> Load(ResourceHolder handler) const { return LoadInternal(handler); }

private:
    Task<Loaded<T>> LoadInternal(ResourceHolder handler) const {
        return WindowSystemResources::Current().LoadAsync<T>(handler, _resource);
    }

    Resource _resource;
};

/// A picture among the assets, handed over held for `owner`, as a downloaded one is. Once nobody holds it,
/// the container lets the picture go, and the next load reads it again.
class ContainerLoadTextureResource final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadTextureResource(std::string keyTexture, Resource resource, IFactoryContainerTexture& factory,
                                 std::string quality);

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken) override;
    bool IsCachedOnDevice() const override { return true; }

private:
    void LetGoUnlessHeld();

    ContainerLoadResource<Texture> _containerLoadResource;
    std::string _keyTexture;
    IFactoryContainerTexture& _factory;
    std::string _quality;
    SharedTexture _containerGraphics;
};

}  // namespace jigsaw::inline textures
