/*
 * Loads one picture for several callers, through the loading service in one class and from an
 * asset in the other. In the remote class, Load joins a pending load or starts one through
 * CreateTaskLoadInternal, and callers share its task and its result. ContainerCancellation merges
 * the tokens it is given into one: RunTrack polls them and cancels the load once all have given
 * up. Its order of use is BeginTrackCancellation, Add, reading the outcome, and then Clear.
 */
#include "textures/loading/container_load_texture.hpp"

#include <fmt/format.h>

#include "engine/core/pools.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline textures {

CancellationToken ContainerCancellation::Token() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : CancellationToken();
}

// Begins with an empty list and a fresh source, so Add must come after it: a token added earlier
// would be lost.
void ContainerCancellation::BeginTrackCancellation() {
    if (!_cancellationTokens) _cancellationTokens.emplace();
    _cancellationTokens->clear();
    _cancellationTokenSource.emplace();
    _activeTrackCancellationRequests = true;
    RunTrack().Forget();
}

void ContainerCancellation::Add(CancellationToken cancellationToken, ResourceHolder owner) {
    // Refused before BeginTrackCancellation and after a cancel, so a late token cannot revive a
    // load that was given up.
    if (!_cancellationTokenSource || _cancellationTokenSource->IsCancellationRequested()) return;
    if (!_cancellationTokens) _cancellationTokens.emplace();
    _cancellationTokens->emplace_back(std::move(cancellationToken), owner);
}

// Gives the live list, not a copy: Clear empties it, so the owners must be read before that.
const std::vector<ContainerTokenOwner>& ContainerCancellation::GetTokenOwners() const {
    static const std::vector<ContainerTokenOwner> None;
    return _cancellationTokens ? *_cancellationTokens : None;
}

// False both before a load and after Clear, so the outcome has to be read before clearing.
bool ContainerCancellation::IsCancellationRequested() const {
    return _cancellationTokenSource && _cancellationTokenSource->IsCancellationRequested();
}

void ContainerCancellation::Clear() {
    if (_cancellationTokens) _cancellationTokens->clear();
    _activeTrackCancellationRequests = false;
    _cancellationTokenSource.reset();
}

void ContainerCancellation::TrackCancellationRequests() {
    // An empty list must not count as "all cancelled": RunTrack may look before Add has put in the
    // first token.
    if (!_cancellationTokenSource || !_cancellationTokens || _cancellationTokens->empty()) return;
    for (const ContainerTokenOwner& tokenOwner : *_cancellationTokens) {
        // One live token keeps the load going: of three owners, two may give up without effect.
        if (!tokenOwner.CancellationToken.IsCancellationRequested()) return;
    }
    // The source is kept until Clear, so IsCancellationRequested() goes on answering true for the
    // stopped load while the polling ends.
    _cancellationTokenSource->Cancel();
    _cancellationTokens->clear();
    _activeTrackCancellationRequests = false;
}

// Looking only once a second lets a download finish when its card scrolls out of sight and back.
Task<> ContainerCancellation::RunTrack() {
    while (_activeTrackCancellationRequests) {
        TrackCancellationRequests();
        co_await Delay(_delaySec);
    }
}

ContainerLoadTextureRemote::ContainerLoadTextureRemote(std::string id, ModelTextureSource modelTextureSource,
                                                       IServiceLoadTexture& serviceLoadTexture,
                                                       IServiceTextureStateFile& serviceTextureStateFile)
    : IContainerLoading(std::move(id)),
      _serviceLoadTexture(serviceLoadTexture),
      _serviceTextureStateFile(serviceTextureStateFile),
      _modelTextureSource(std::move(modelTextureSource)) {}

// Only the caller that starts a shared load is tracked for its cancellation: one that arrives while it is on
// waits for it, and takes hold of its picture below.
Task<std::shared_ptr<IContainerGraphics>> ContainerLoadTextureRemote::Load(ResourceHolder owner,
                                                                           CancellationToken token) {
    if (token.IsCancellationRequested()) co_return nullptr;
    // Again while one is on: another who waited may have started a load meanwhile, which is joined. A second
    // start would take over the first's cancellation container and leave the first holding nothing.
    while (_taskLazy.IsPending() && !token.IsCancellationRequested())
        co_await WaitCancellationOrResult(token);
    if (_containerCancellation && _containerCancellation->IsCancellationRequested())
        co_await WaitCancellationOrResult(token);
    // The waits above also end when this caller's token is cancelled, so it is asked again before
    // a hold is taken or a load begun.
    if (token.IsCancellationRequested()) co_return nullptr;
    // A picture that was dropped since it was loaded counts as absent, and is loaded anew.
    if (IsPresent(_result.get())) {
        if (owner != nullptr) _result->AddBlock(owner);
        co_return _result;
    }
    co_await CreateTaskLoadInternal(token, owner);
    co_return co_await AwaitTaskLazy();
}

// True means that there is nothing left to wait for, not that a picture came: a load that ended
// without one counts, and so does a cancelled one that is still winding down.
bool ContainerLoadTextureRemote::HasResult() const {
    return !_taskLazy.IsPending() ||
           (_containerCancellation && _containerCancellation->IsCancellationRequested());
}

bool ContainerLoadTextureRemote::IsCachedOnDevice() const {
    return !_serviceTextureStateFile.GetStateFile(_modelTextureSource.Key()).IsEmpty();
}

// The token ends this caller's wait alone; the shared load listens to the token of its container.
Task<std::shared_ptr<IContainerGraphics>> ContainerLoadTextureRemote::WaitCancellationOrResult(
    CancellationToken token) {
    co_await WasCanceled(WithCancellation(Task<>(_taskLazy), std::move(token)));
    co_return _result;
}

Task<> ContainerLoadTextureRemote::CreateTaskLoadInternal(CancellationToken token, ResourceHolder owner) {
    try {
        if (!_containerCancellation) {
            _containerCancellation = PoolClass<ContainerCancellation>::Spawn();
            _containerCancellation->ID = _modelTextureSource.Key();
            // A pooled container may still carry the state of an earlier load.
            _containerCancellation->Clear();
        }
        const std::shared_ptr<ContainerCancellation> container = _containerCancellation;
        container->BeginTrackCancellation();
        container->Add(std::move(token), owner);
        // Stored before it is awaited, so a caller that arrives meanwhile finds it pending and
        // joins it instead of starting another.
        _taskLazy = SuppressCancellation(_serviceLoadTexture.Load(_modelTextureSource, container->Token()));

        const SharedTexture picture = (co_await _taskLazy).second;
        // Cancellation wins over a picture that arrived all the same: it is disposed of and not
        // kept as the result. Dispose leaves it alone if somebody holds it.
        if (container->IsCancellationRequested()) {
            if (picture) picture->Dispose();
            _result = nullptr;
            container->Clear();
        } else {
            // A null is stored too, and the next Load then finds nothing present and starts
            // afresh.
            _result = picture;
            if (picture) {
                for (const ContainerTokenOwner& tokenOwner : container->GetTokenOwners()) {
                    // The tokens are asked again because polling leaves gaps: an owner that gave
                    // up since the last look gets no hold, though the picture stays as the result.
                    if (tokenOwner.Owner != nullptr &&
                        !tokenOwner.CancellationToken.IsCancellationRequested())
                        picture->AddBlock(tokenOwner.Owner);
                }
            }
            // Has to follow the loop, which reads the very list that this empties.
            container->Clear();
        }
        container->Clear();
        PoolClass<ContainerCancellation>::Recycle(container);
        _containerCancellation = nullptr;
    } catch (const std::exception& error) {
        RirEreruv::Exception(fmt::format("At {} {}", Id(), error.what()));
    }
}

Task<SharedTexture> ContainerLoadTextureRemote::AwaitTaskLazy() {
    co_return (co_await _taskLazy).second;
}

// Turns a cancellation into a value that callers of the shared task can read: {true, null} when
// cancelled, {false, null} when the load ended without a picture, {false, picture} otherwise.
Task<ContainerLoadTextureRemote::ResultLoad> ContainerLoadTextureRemote::SuppressCancellation(
    Task<SharedTexture> load) {
    const std::optional<SharedTexture> picture = co_await UnlessCanceled(std::move(load));
    co_return ResultLoad{!picture.has_value(), picture.value_or(nullptr)};
}

// The base is initialised before the members, so the guid is read before the resource is moved
// from.
ContainerLoadTextureResource::ContainerLoadTextureResource(std::string keyTexture, Resource resource,
                                                           IFactoryContainerTexture& factory,
                                                           std::string quality)
    : IContainerLoading(resource.guid),
      _containerLoadResource(std::move(resource)),
      _keyTexture(std::move(keyTexture)),
      _factoryContainerTexture(factory),
      _quality(std::move(quality)) {}

// The token is not used, so an asset's load runs to its end once begun.
Task<std::shared_ptr<IContainerGraphics>> ContainerLoadTextureResource::Load(ResourceHolder owner,
                                                                             CancellationToken) {
    if (IsPresent(_containerGraphics.get())) co_return _containerGraphics;
    const std::shared_ptr<Texture> texture = co_await _containerLoadResource.Load(owner);
    if (_containerGraphics) {
        // Refilled rather than replaced, so those who kept a pointer to the container see the
        // picture again after a Dispose.
        _containerGraphics->_texture = texture;
    } else {
        _containerGraphics = _factoryContainerTexture.Create(_keyTexture, _quality, texture);
    }
    // The container is kept even when no texture came, and a later Load can fill it; the caller
    // gets null until then.
    if (!texture) co_return nullptr;
    co_return _containerGraphics;
}

}  // namespace jigsaw::inline textures
