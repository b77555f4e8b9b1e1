#include "textures/loading/container_load_texture.hpp"

#include <fmt/format.h>

#include "engine/render/texture.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "textures/loading/service_load_texture.hpp"

namespace jigsaw::inline textures {

ContainerLoadTextureRemote::ContainerLoadTextureRemote(std::string id, ModelTextureSource modelTextureSource,
                                                       IServiceLoadTexture& serviceLoadTexture,
                                                       IServiceTextureStateFile& serviceTextureStateFile)
    : IContainerLoading(std::move(id)),
      _serviceLoadTexture(serviceLoadTexture),
      _serviceTextureStateFile(serviceTextureStateFile),
      _modelTextureSource(std::move(modelTextureSource)) {}

// Or the queue would go on trying for nobody.
ContainerLoadTextureRemote::~ContainerLoadTextureRemote() {
    _cancellation.Cancel();
}

Task<std::shared_ptr<IContainerGraphics>> ContainerLoadTextureRemote::Load(ResourceHolder owner,
                                                                           CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        if (IsPresent(_result.get())) {
            _result->AddBlock(owner);
            co_return _result;
        }
        if (!_sharedLoad.IsPending()) _sharedLoad = LoadShared(token);
        const std::optional<bool> isSound = co_await UnlessCanceled(WithCancellation(_sharedLoad, token));
        if (!isSound.value_or(false)) break;
    }
    co_return nullptr;
}

bool ContainerLoadTextureRemote::HasResult() const {
    return !_sharedLoad.IsPending() || _cancellation.IsCancellationRequested();
}

bool ContainerLoadTextureRemote::IsCachedOnDevice() const {
    return !_serviceTextureStateFile.GetStateFile(_modelTextureSource.Key()).IsEmpty();
}

Task<bool> ContainerLoadTextureRemote::LoadShared(CancellationToken tokenStarter) {
    _result = nullptr;
    _cancellation = {};
    try {
        const Task<SharedTexture> request =
            _serviceLoadTexture.Load(_modelTextureSource, _cancellation.Token());
        TrackCancellation(request, tokenStarter).Forget();
        const SharedTexture picture = (co_await UnlessCanceled(request)).value_or(nullptr);

        if (!_cancellation.IsCancellationRequested()) {
            _result = picture;
            co_return IsPresent(picture.get());
        }
        if (picture) picture->Dispose();
        co_return true;
    } catch (const std::exception& error) {
        RirEreruv::Exception(fmt::format("At {} {}", Id, error.what()));
        co_return false;
    }
}

// Looking only once a second lets a download finish when its card scrolls out of sight and back.
Task<> ContainerLoadTextureRemote::TrackCancellation(Task<> request, CancellationToken tokenStarter) {
    constexpr double DelaySec = 1;
    do {
        co_await Delay(DelaySec);
        if (request.IsCompleted()) co_return;
    } while (!tokenStarter.IsCancellationRequested());
    _cancellation.Cancel();
}

ContainerLoadTextureResource::ContainerLoadTextureResource(std::string keyTexture, Resource resource,
                                                           IFactoryContainerTexture& factory,
                                                           std::string quality)
    : IContainerLoading(resource.guid),
      _containerLoadResource(std::move(resource)),
      _keyTexture(std::move(keyTexture)),
      _factory(factory),
      _quality(std::move(quality)) {}

Task<std::shared_ptr<IContainerGraphics>> ContainerLoadTextureResource::Load(ResourceHolder owner,
                                                                             CancellationToken) {
    if (!IsPresent(_containerGraphics.get())) {
        const std::shared_ptr<Texture> texture = co_await _containerLoadResource.Load(owner);
        if (!texture) co_return nullptr;
        if (_containerGraphics) {
            _containerGraphics->_texture = texture;
        } else {
            _containerGraphics = _factory.Create(_keyTexture, _quality, texture);
            _containerGraphics->OnBlockChanged += {this, &ContainerLoadTextureResource::LetGoUnlessHeld};
        }
    }
    _containerGraphics->AddBlock(owner);
    co_return _containerGraphics;
}

void ContainerLoadTextureResource::LetGoUnlessHeld() {
    // Otherwise the grid of every cutting that a start screen has shown would stay, in memory and in the
    // graphics driver, for the rest of the run: 10 MB apiece.
    if (!_containerGraphics->Blocked()) _containerGraphics->_texture = nullptr;
}

}  // namespace jigsaw::inline textures
