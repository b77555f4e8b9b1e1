// The loaders that views get their pictures from.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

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

/// A caller's token, and the owner that is to hold the picture if it is still wanted when the picture comes.
struct ContainerTokenOwner {
    ContainerTokenOwner(engine::CancellationToken cancellationToken, ResourceHolder owner)
        : CancellationToken(std::move(cancellationToken)), Owner(owner) {}

    engine::CancellationToken CancellationToken;
    ResourceHolder Owner;
};

/// Owners in the order they came, one possibly twice. Its list is made at the first `Add`.
struct ContainerOwners {
    /// A null owner is ignored.
    void Add(ResourceHolder owner) {
        if (owner == nullptr) return;
        if (!owners) owners.emplace();
        owners->push_back(owner);
    }
    /// Empty before the first `Add`.
    std::span<const ResourceHolder> GetOwners() const {
        return owners ? std::span<const ResourceHolder>(*owners) : std::span<const ResourceHolder>();
    }
    void Clear() {
        if (owners) owners->clear();
    }

    std::optional<std::vector<ResourceHolder>> owners;
};

/// A cancellation that several callers share: it cancels once every caller that it tracks has cancelled,
/// which it looks for once a second of game time. Taken from its class pool for one shared load.
class ContainerCancellation final : public Owner {
public:
    ContainerCancellation() : _delaySec(1) {}

    /// The empty token, which is never cancelled, before tracking begins.
    engine::CancellationToken Token() const;
    /// Forgets the callers and the source of an earlier load, without cancelling it, and looks at once.
    void BeginTrackCancellation();
    /// Ignored before tracking begins or once the source has been cancelled.
    void Add(engine::CancellationToken cancellationToken, ResourceHolder owner);
    const std::vector<ContainerTokenOwner>& GetTokenOwners() const;
    bool IsCancellationRequested() const;
    /// Stops tracking and forgets the callers and the source, cancelling nothing.
    void Clear();
    void EndTrackCancellation() { Clear(); }

    /// The texture key of the load that uses it.
    std::string ID;

private:
    void TrackCancellationRequests();
    Task<> RunTrack();

    double _delaySec;
    std::optional<std::vector<ContainerTokenOwner>> _cancellationTokens;
    std::optional<CancellationSource> _cancellationTokenSource;
    bool _activeTrackCancellationRequests = false;
};

/// All who ask while a load is on share it, and each `owner` holds the picture that it is given. The load is
/// given up within about a second once the caller that started it has cancelled; those who still wait then
/// start a new one.
class ContainerLoadTextureRemote final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadTextureRemote(std::string id, ModelTextureSource modelTextureSource,
                               IServiceLoadTexture& serviceLoadTexture,
                               IServiceTextureStateFile& serviceTextureStateFile);

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken token) override;
    std::shared_ptr<IContainerGraphics> Result() const override { return _result; }
    bool HasResult() const override;
    bool IsCachedOnDevice() const override;

private:
    /// Whether the load was cancelled, and its picture.
    using ResultLoad = std::pair<bool, SharedTexture>;

    /// Until the shared load ends or the token is cancelled, whichever comes first.
    Task<std::shared_ptr<IContainerGraphics>> WaitCancellationOrResult(CancellationToken token);
    /// Starts a shared load for this caller, and keeps its picture when it comes.
    Task<> CreateTaskLoadInternal(CancellationToken token, ResourceHolder owner);
    Task<SharedTexture> AwaitTaskLazy();
    static Task<ResultLoad> SuppressCancellation(Task<SharedTexture> load);

    IServiceLoadTexture& _serviceLoadTexture;
    IServiceTextureStateFile& _serviceTextureStateFile;
    ModelTextureSource _modelTextureSource;
    std::shared_ptr<ContainerCancellation> _containerCancellation;
    Task<ResultLoad> _taskLazy;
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

/// A picture among the assets, which the registry keeps for the `owner` of the load that read it; taking hold
/// of the container is the caller's business. The loader keeps the container that it made, and answers it
/// at once while its picture lasts; the next load after that reads the picture again into it.
class ContainerLoadTextureResource final : public IContainerLoading<IContainerGraphics> {
public:
    ContainerLoadTextureResource(std::string keyTexture, Resource resource, IFactoryContainerTexture& factory,
                                 std::string quality);

    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken) override;
    bool IsCachedOnDevice() const override { return true; }

private:
    ContainerLoadResource<Texture> _containerLoadResource;
    std::string _keyTexture;
    IFactoryContainerTexture& _factoryContainerTexture;
    std::string _quality;
    SharedTexture _containerGraphics;
};

}  // namespace jigsaw::inline textures
